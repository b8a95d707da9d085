// The headless backend's events: the driver (a test or a replay script) is
// the window system, asked for more whenever the program is idle; a post from
// the program's own thread goes straight on the queue, one from another thread
// waits in an inbox that wakes the program's wait; the Control key is as the
// key messages left it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/common/window_hooks.h"
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

// Posts from other threads, taken onto the queue by the program's own thread.
struct Inbox {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<MSG> posts;
  std::thread::id programThread;  // the thread that opened the window
} inbox;

// Moves what other threads posted onto the queue; whether there was any.
bool TakePosts() {
  std::deque<MSG> posts;
  {
    const std::lock_guard lock(inbox.mutex);
    posts.swap(inbox.posts);
  }
  for (const MSG& post : posts) window_record::Queue(post.message, post.wParam, post.lParam);
  return !posts.empty();
}

}  // namespace

namespace headless {

void SetIdleHandler(IdleHandler handler) { state.idleHandler = handler; }
bool EndedByDriver() { return state.endedByDriver; }
void WaitForPosts(bool wait) { state.waitForPosts = wait; }

void MinimiseFromOutside() { window_record::Minimised(); }
void RestoreFromOutside() { window_record::Restored(); }

void ForgetPosts() {
  const std::lock_guard lock(inbox.mutex);
  inbox.posts.clear();
}

// The window opens on the thread that runs the program.
void NoteProgramThread() {
  const std::lock_guard lock(inbox.mutex);
  inbox.programThread = std::this_thread::get_id();
}

}  // namespace headless

using headless::state;

namespace window_hooks {

bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam) {
  {
    const std::lock_guard lock(inbox.mutex);
    if (std::this_thread::get_id() != inbox.programThread) {
      inbox.posts.push_back({window_record::Handle(), message, wParam, lParam, 0, {}});
      inbox.arrived.notify_all();
      return true;
    }
  }
  window_record::Queue(message, wParam, lParam);
  return true;
}

void PollEvents() { TakePosts(); }

// When the driver has nothing more the run ends there, as if the program
// quit; unless the run waits for posts from other threads, as a real window
// system's loop does.
bool WaitForEvents() {
  if (TakePosts()) return true;
  if (state.idleHandler != nullptr && state.idleHandler()) return true;
  if (state.waitForPosts) {
    std::unique_lock lock(inbox.mutex);
    inbox.arrived.wait(lock, [] { return !inbox.posts.empty(); });
    lock.unlock();
    TakePosts();
    return true;
  }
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
