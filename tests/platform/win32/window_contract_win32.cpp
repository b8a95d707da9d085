// The window contract over the Windows backend: the system's own window, with
// the adapter between it and the cases' window procedure as the program has it
// between the system and the game's. Run under Wine in a real X server.
#include <string>

#include "platform/common/game_display.h"
#include "platform/win32/backend.h"
#include "tests/platform/common/window_contract.h"

namespace window_contract {

namespace {

// Messages left on the thread's queue by a case (a quit it did not take, a
// post after its loop ended) must not reach the next case's window. A paint
// stays due until its window is validated, so it ends the draining.
void DrainQueue() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_PAINT) {
  }
}

}  // namespace

// Adapted as main.cpp adapts the game's window: before it is created.
void BringUp() {
  DrainQueue();
  win32::AdaptGameWindow();
}

void BringDown() {
  if (HWND window = win32::GameWindow(); window != nullptr && IsWindow(window)) DestroyWindow(window);
  UnregisterClassW(ClassName(), Module());
  DrainQueue();
}

// Copies of the test program running side by side (one prefix, one wineserver)
// must not find each other's class.
const wchar_t* ClassName() {
  static const std::wstring name = L"TOLVANECONTRACT" + std::to_wstring(GetCurrentProcessId());
  return name.c_str();
}

// The module whose classes the adapter takes for the program's own.
HINSTANCE Module() { return GetModuleHandleW(nullptr); }

// A click on the minimise box, and a restore from the taskbar, reach the
// window as the system command the window manager's state change becomes
// under Wine: queued, and carried out when the loop next dispatches.
void MinimiseFromOutside() { PostMessageW(win32::GameWindow(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }
void RestoreFromOutside() { PostMessageW(win32::GameWindow(), WM_SYSCOMMAND, SC_RESTORE, 0); }

// Windows delivers any posted message to another process's window: that only
// the restore request reaches the running copy holds by the game's own window
// procedure, which acts on nothing else from outside, not by the system. No
// other copy is started for the case, which is then skipped.
bool StartOtherCopy(const wchar_t*) { return false; }
void StopOtherCopy() {}
int RestoreRequestsAtOtherCopy(int) { return 0; }

// The window is the system's: it exists until destroyed, and takes posts after
// the loop has handed out the quit.
bool PostsEndWithTheLoop() { return false; }

std::uint64_t FramesShown() { return game_display::FramesShown(); }

}  // namespace window_contract
