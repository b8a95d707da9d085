// The pen and key messages that every backend queues for its window system's
// input, in the form the window procedure reads them.
#pragma once

#include "platform/platform.h"

namespace input_messages {

// wParam of a pen-down: MK_LBUTTON, the button is down.
inline constexpr WPARAM PenDownFlag = 0x0001;

// lParam of a pen message: the picture pixel, x in the low word, y in the high.
inline LPARAM PenPosition(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// lParam of WM_KEYDOWN and WM_KEYUP: a repeat count of 1; bit 30 when the key
// was already down (a key held until it repeats, and every release); bit 31
// on release.
inline LPARAM KeyFlags(bool release, bool repeat) {
  DWORD flags = 1;
  if (release || repeat) flags |= DWORD{1} << 30;
  if (release) flags |= DWORD{1} << 31;
  return static_cast<LPARAM>(flags);
}

}  // namespace input_messages
