// The game's foreground request on desktop Windows. The handheld reads the
// lowest bit of the handle as "with the windows it owns"; on desktop Windows
// the low bits of a window handle are part of its index in the system's handle
// table, so the game's handle with that bit set names another object, or none.
// The request therefore goes to the game's own window whether the bit is set
// or not: masking the bit alone would miss a window whose handle is odd.
// Windows owned by the game's window come forward with it anyway.
// A second start, which finds the running copy, lets that copy's process (and
// no other) take the foreground when it answers the restore request.
#include <cstdint>

#include "platform/win32/backend.h"
#include "platform/win32/system_calls.h"

namespace {

std::uintptr_t Bits(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

}  // namespace

HWND win32::ForegroundTarget(HWND requested, HWND game) {
  if (game != nullptr && (Bits(requested) | 1) == (Bits(game) | 1)) return game;
  return requested;
}

BOOL ForegroundWithoutOwnedBit(HWND window) {
  return win32_calls::SetForegroundWindow(win32::ForegroundTarget(window, win32::GameWindow()));
}

HWND FindRunningCopy(LPCWSTR className, LPCWSTR title) {
  HWND running = FindGameWindow(className, title);
  DWORD process = 0;
  if (running != nullptr && GetWindowThreadProcessId(running, &process) != 0 && process != 0) {
    win32_calls::AllowSetForegroundWindow(process);
  }
  return running;
}
