// What the page's events mean to the program: a pointer (mouse, touch or pen)
// as the pen, the page becoming hidden as the loss of the screen, a tap on the
// cover or a second page as the restore request, keys as virtual-key messages.
#include "platform/common/window_record.h"
#include "platform/web/page.h"
#include "platform/web/web_state.h"

namespace web_backend {

namespace {

constexpr WPARAM PenDownFlag = 0x0001;  // MK_LBUTTON: the button is down

LPARAM PenAt(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

LPARAM KeyFlags(bool up) {
  // Repeat count 1; bit 30 when the key was down before; bit 31 on release.
  DWORD flags = 1;
  if (up) flags |= (DWORD{1} << 30) | (DWORD{1} << 31);
  return static_cast<LPARAM>(flags);
}

}  // namespace

void TakePageEvents() {
  int x = 0;
  int y = 0;
  for (int kind = tolvane_page_next_event(&x, &y); kind != PageEventNone; kind = tolvane_page_next_event(&x, &y)) {
    switch (kind) {
      case PagePenDown:
        window_record::Queue(WM_LBUTTONDOWN, PenDownFlag, PenAt(x, y));
        break;
      case PagePenUp:
        window_record::Queue(WM_LBUTTONUP, 0, PenAt(x, y));
        break;
      case PageHidden:
        // The page covers itself as it hides (page.js); the game loses the screen.
        window_record::Minimised();
        break;
      case PageRestore:
        window_record::Restored();
        break;
      case PageKeyDown:
      case PageKeyUp:
        window_record::Queue(kind == PageKeyDown ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(x),
                             KeyFlags(kind == PageKeyUp));
        break;
      default:
        break;
    }
  }
}

}  // namespace web_backend
