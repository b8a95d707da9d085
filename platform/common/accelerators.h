// Matching key presses against an accelerator table, for every backend: each
// knows its own modifier keys, the table is the same everywhere.
#pragma once

#include "platform/platform.h"

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// The command of the table's entry for a key-down with these modifiers held,
// or -1 when the message is not such a key.
int AcceleratorCommand(HACCEL table, const MSG& message, KeyModifiers held);

// What TranslateAcceleratorW sends for a command: WM_COMMAND's wParam, with
// the command in the low word and 1 (from an accelerator) in the high word.
inline WPARAM AcceleratorWParam(int command) {
  return static_cast<WPARAM>(command) | (WPARAM{1} << 16);
}
