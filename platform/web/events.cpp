// What the page's events mean to the program: a pointer (mouse, touch or pen)
// as the pen, the page becoming hidden as the loss of the screen, a tap on the
// cover or a second page as the restore request, keys as virtual-key messages.
#include "platform/common/input_messages.h"
#include "platform/common/window_record.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace web {

using input_messages::PenDownFlag;
using input_messages::PenPosition;

// An input from outside the program, kept in the session record as it is
// queued (common/window_record.h).
using window_record::QueueInput;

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
      case PageHidden:
        // The page covers itself as it hides (page.js); the game loses the screen.
        window_record::Minimised();
        break;
      case PageRestore:
        window_record::Restored();
        break;
      case PageRestoreRequest:
        window_record::RestoreRequested();
        break;
      case PageRunKillFocus:
        if (state.shown) QueueInput(WM_KILLFOCUS, 0, 0);
        break;
      case PageRunRestore:
        window_record::RestoreRequested();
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
