// The headless backend's window: the shared window calls over a window
// system that a test or a script plays (its events: events.cpp). What the
// real window is asked is written down; the failures a test asks for come
// back from the hooks.
#include "platform/common/window_hooks.h"
#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace headless {

HINSTANCE Instance() { return window_record::Module(); }
HWND Window() { return state.window.exists ? window_record::Handle() : nullptr; }
bool WindowShown() { return state.window.exists && state.window.shown; }
bool QuitPosted() { return state.window.quitPosted; }
void FailRegisterClass(bool fail) { state.failRegisterClass = fail; }
void FailCreateWindow(bool fail) { state.failCreateWindow = fail; }
void SetFullScreenResult(BOOL result) { state.fullScreenResult = result; }
void SetOtherInstanceRunning(bool running) { state.otherInstanceRunning = running; }
int RestoreRequestsSent() { return state.restoreRequestsSent; }
const std::vector<RealWindowCall>& RealWindowCalls() { return state.realWindowCalls; }
const std::vector<UINT>& DefaultProcessed() { return state.defaultProcessed; }
HWND ForegroundRequest() { return state.foregroundRequest; }

}  // namespace headless

window_record::Record& window_record::Current() { return headless::state.window; }

using headless::RealWindowCall;
using headless::state;

namespace window_hooks {

bool RegisterRealClass(const WNDCLASSW&) { return !state.failRegisterClass; }

bool OpenWindow(const std::wstring&) {
  if (state.failCreateWindow) return false;
  headless::NoteProgramThread();
  return true;
}

void ShowRealWindow() { state.realWindowCalls.push_back(RealWindowCall::Show); }
void MinimiseRealWindow() { state.realWindowCalls.push_back(RealWindowCall::Minimise); }
void RestoreRealWindow() { state.realWindowCalls.push_back(RealWindowCall::Restore); }

void RaiseRealWindow() {
  state.realWindowCalls.push_back(RealWindowCall::Raise);
  state.foregroundRequest = window_record::Handle();
}

bool FindOtherInstance(LPCWSTR) { return state.otherInstanceRunning; }

bool RestoreOtherInstance() {
  if (!state.otherInstanceRunning) return false;
  ++state.restoreRequestsSent;
  return true;
}

bool EnterFullScreen() { return state.fullScreenResult != FALSE; }

LRESULT DefaultProcedure(UINT message, WPARAM, LPARAM) {
  state.defaultProcessed.push_back(message);
  return 0;
}

}  // namespace window_hooks
