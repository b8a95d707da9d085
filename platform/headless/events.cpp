// The headless backend's events: the driver (a test or a replay script) is
// the window system, asked for more whenever the program is idle; a post goes
// straight on the queue; the Control key is as the key messages left it.
#include "platform/common/window_hooks.h"
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace headless {

void SetIdleHandler(IdleHandler handler) { state.idleHandler = handler; }
bool EndedByDriver() { return state.endedByDriver; }

}  // namespace headless

using headless::state;

namespace window_hooks {

// One thread: a post goes straight on the queue.
bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam) {
  window_record::Queue(message, wParam, lParam);
  return true;
}

void PollEvents() {}

// When the driver has nothing more the run ends there, as if the program quit.
bool WaitForEvents() {
  if (state.idleHandler != nullptr && state.idleHandler()) return true;
  state.endedByDriver = true;
  return false;
}

// No keyboard to ask: the Control key is down from its key-down message to its key-up.
KeyModifiers HeldModifiers(const MSG& message) {
  if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) && message.wParam == VK_CONTROL) {
    state.controlDown = message.message == WM_KEYDOWN;
  }
  return {state.controlDown, false, false};
}

}  // namespace window_hooks
