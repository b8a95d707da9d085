// The @name@ backend's real window under the shared window calls
// (common/window_calls.cpp). This one has no system behind it: each hook
// says what a port's system call does there. The three hooks most systems
// answer alike come from common/window_defaults.cpp.
#include "platform/@name@/backend.h"
#include "platform/common/window_hooks.h"

namespace @name@ {

State state;

}  // namespace @name@

window_record::Record& window_record::Current() { return @name@::state; }

using @name@::state;

namespace window_hooks {

// Claims the single-instance guard, then makes the real window, hidden.
bool OpenWindow(const std::wstring&) { return true; }

// Puts the window on screen (restoring it if minimised: state.iconic says so).
void ShowRealWindow() {}

// Minimises the window; the shared side has already marked it minimised.
void MinimiseRealWindow() {}

// Shows, restores and raises the window (state.iconic: whether it was minimised).
void RestoreRealWindow() {}

void RaiseRealWindow() {}

// Looks for another running copy by the class name; sends it WM_USER.
bool FindOtherInstance(LPCWSTR) { return false; }
bool RestoreOtherInstance() { return false; }

// Safe from any thread: wakes a GetMessageW that waits.
bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam) {
  @name@::PushEvent({@name@::EventKind::Post, message, wParam, lParam});
  return true;
}

void PollEvents() { @name@::TakeEvents(false); }

bool WaitForEvents() {
  @name@::TakeEvents(true);
  return true;
}

// The modifier keys held as the message was sent: none on this system.
KeyModifiers HeldModifiers(const MSG&) { return {false, false, false}; }

}  // namespace window_hooks
