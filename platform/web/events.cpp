// What the page's events mean to the program: a pointer (mouse, touch or pen)
// as the pen, the page becoming hidden as the loss of the screen, a tap on the
// cover or a second page as the restore request, keys as virtual-key messages.
#include <cstddef>

#include "platform/common/input_messages.h"
#include "platform/common/window_record.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace web {

using input_messages::PenDownFlag;
using input_messages::PenPosition;

namespace {

// Queues an input from outside the program, and keeps it in the session record.
void QueueInput(UINT message, WPARAM wParam, LPARAM lParam) {
  state.record.Input(message, lParam);
  window_record::Queue(message, wParam, lParam);
}

// Keeps in the record what the shared meanings of hiding and restoring
// queued (the loss of the screen, the restore request), if anything.
void RecordQueuedSince(std::size_t before) {
  for (std::size_t i = before; i < state.queue.size(); ++i) state.record.Input(state.queue[i].message, state.queue[i].lParam);
}

}  // namespace

void TakePageEvents() {
  int x = 0;
  int y = 0;
  for (int kind = tolvane_page_next_event(&x, &y); kind != PageEventNone; kind = tolvane_page_next_event(&x, &y)) {
    switch (kind) {
      case PagePenDown:
        QueueInput(WM_LBUTTONDOWN, PenDownFlag, PenPosition(x, y));
        break;
      case PagePenUp:
        QueueInput(WM_LBUTTONUP, 0, PenPosition(x, y));
        break;
      case PageHidden: {
        // The page covers itself as it hides (page.js); the game loses the screen.
        const std::size_t before = state.queue.size();
        window_record::Minimised();
        RecordQueuedSince(before);
        break;
      }
      case PageRestore: {
        const std::size_t before = state.queue.size();
        window_record::Restored();
        RecordQueuedSince(before);
        break;
      }
      case PageRunKillFocus:
        if (state.shown) QueueInput(WM_KILLFOCUS, 0, 0);
        break;
      case PageRunRestore:
        QueueInput(WM_USER, 0, 0);
        break;
      case PageRunClose:
        QueueInput(WM_CLOSE, 0, 0);
        break;
      case PageKeyDown:
      case PageKeyUp:
        window_record::Queue(kind == PageKeyDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(x),
                             input_messages::KeyFlags(kind == PageKeyUp, y != 0));
        break;
      default:
        break;
    }
  }
}

}  // namespace web
