// The @name@ backend's events: a queue any thread may push to, standing in for
// the system's own, turned into the program's messages on its own thread.
// Every input from outside goes through the shared record's calls
// (window_record::QueueInput, Minimised, Restored, RestoreRequested), which
// also keep the session record: a port changes where events come from, not that.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/@name@/backend.h"
#include "platform/common/input_messages.h"

namespace @name@ {

namespace {

std::mutex mutex;
std::condition_variable arrived;
std::deque<Event> waiting;

void Translate(const Event& event) {
  switch (event.kind) {
    case EventKind::Post:  // the program's own posts, and a second start's WM_USER
      if (event.message == WM_USER) {
        window_record::RestoreRequested();
      } else {
        window_record::Queue(event.message, event.wParam, event.lParam);
      }
      break;
    case EventKind::Minimised:
      window_record::Minimised();
      break;
    case EventKind::Restored:
      window_record::Restored();
      break;
    case EventKind::PenDown:
      window_record::QueueInput(WM_LBUTTONDOWN, input_messages::PenDownFlag, event.lParam);
      break;
    case EventKind::PenUp:
      window_record::QueueInput(WM_LBUTTONUP, 0, event.lParam);
      break;
    case EventKind::Close:
      window_record::QueueInput(WM_CLOSE);
      break;
  }
}

}  // namespace

void PushEvent(const Event& event) {
  const std::lock_guard lock(mutex);
  waiting.push_back(event);
  arrived.notify_all();
}

void TakeEvents(bool wait) {
  std::deque<Event> events;
  {
    std::unique_lock lock(mutex);
    if (wait) arrived.wait(lock, [] { return !waiting.empty(); });
    events.swap(waiting);
  }
  for (const Event& event : events) Translate(event);
}

void Reset() {
  {
    const std::lock_guard lock(mutex);
    waiting.clear();
  }
  window_record::Forget();
  state.screen.assign(240 * 320, 0xFFFF);
  state.framesShown = 0;
}

}  // namespace @name@
