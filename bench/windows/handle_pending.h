// What both Windows bench programs do before timing: handle every message the
// system has sent so far, so the window is shown and painted first.
#pragma once

#include "platform/win32/backend.h"

inline void HandlePending() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
