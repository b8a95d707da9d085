// What the system's messages to the game's window mean to the game (see
// docs/architecture.md): the adapter's window procedure stands between the
// system and the game's. It turns mouse positions into picture pixels, makes
// minimising the focus loss (a window that merely loses the keyboard focus
// stays as it is), turns restoring from the taskbar into the restore request
// (WM_USER), records each input from outside, and keeps the idle refresh to
// one WM_PAINT after each batch of the game's messages: the game never
// validates its window, which on Windows would mean a paint message whenever
// the queue is empty.
#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/win32/session_file.h"

namespace win32 {

namespace {

// The picture pixel under a mouse message's client position, as the game's pen message.
LPARAM PicturePoint(LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  const auto point = image_placement::ImagePointAt(x, y, adapter.scale.clientWidth, adapter.scale.clientHeight);
  return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Messages after which the picture may have changed: the idle refresh follows them.
bool ChangesPicture(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_USER:
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT CallGame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++adapter.inGame;
  const LRESULT result = CallWindowProcW(adapter.gameProcedure, window, message, wParam, lParam);
  --adapter.inGame;
  // The game hid its window while handling this: now that it is done, the
  // window goes to the taskbar (the focus loss that follows is one the game expects).
  if (adapter.minimiseWanted && adapter.inGame == 0) {
    adapter.minimiseWanted = false;
    // Until the loss of the screen it brings has come: Windows sends it
    // within ShowWindow, but a window manager (Wine's) may send it later.
    adapter.gameMinimising = true;
    ShowWindow(window, SW_MINIMIZE);
  }
  return result;
}

// The game has lost the screen: tell it once, as the handheld would.
void LoseScreen(HWND window) {
  if (adapter.minimised) return;
  adapter.minimised = true;
  if (!adapter.gameMinimising) win32::RecordInput(WM_KILLFOCUS);
  adapter.gameMinimising = false;
  CallGame(window, WM_KILLFOCUS, 0, 0);
}

LRESULT CALLBACK AdapterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // The frame replaces the game's style, but not its visibility: the
      // window the game asked to be visible is shown by CreateWindowExW once
      // WM_CREATE has placed it. Made visible here, it would be shown at the
      // default size and resized while the window manager takes it on, which
      // under Wine could leave it at the default size.
      const auto visible = static_cast<LONG_PTR>(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE);
      SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(FramedStyle) | visible);
      break;
    }
    case WM_CREATE: {
      const POINT origin{0, 0};
      Place(window, PlaceOnMonitor(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), DpiOf(window)));
      break;
    }
    case WM_PAINT: {
      // Validated first, so the next paint message comes only when something
      // is exposed or changed. The game presents what it holds; while its
      // display is closed the last picture shows.
      PAINTSTRUCT paint{};
      HDC target = BeginPaint(window, &paint);
      if (!game_display::IsOpen()) win32::ShowFrame(target);
      EndPaint(window, &paint);
      const LRESULT result = CallGame(window, WM_PAINT, wParam, lParam);
      adapter.startingUp = false;
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // the frame covers the whole client area
    case WM_KILLFOCUS:
      return DefWindowProcW(window, message, wParam, lParam);  // keyboard focus only: not the game's business
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && HIWORD(wParam) != 0) LoseScreen(window);
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
      return CallGame(window, message, wParam, lParam);
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        LoseScreen(window);
      } else if (adapter.minimised) {
        adapter.minimised = false;
        adapter.gameMinimising = false;
        if (adapter.restoring == 0) PostMessageW(window, WM_USER, 0, 0);  // restored from the taskbar
      }
      return CallGame(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
      // The close from outside (the close box, Alt+F4, the taskbar) comes
      // this way; the game's own close is a WM_CLOSE it posts itself.
      if ((wParam & 0xFFF0) == SC_CLOSE) win32::RecordInput(WM_CLOSE);
      break;
    case WM_USER:
      // The restore request, from a second start or the taskbar: the window
      // comes back before the game draws into it.
      win32::RecordInput(WM_USER);
      if (IsIconic(window)) {
        ++adapter.restoring;
        ShowWindow(window, SW_RESTORE);
        --adapter.restoring;
        adapter.minimised = false;
      }
      adapter.gameMinimising = false;  // back on the screen: a later loss comes from outside
      SetForegroundWindow(window);
      break;
    case WM_WINDOWPOSCHANGING:
      FilterPlacement(window, reinterpret_cast<WINDOWPOS*>(lParam));
      return CallGame(window, message, wParam, lParam);
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      Place(window, PlaceOnMonitor(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST), HIWORD(wParam)));
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case 0x02CC:  // WM_TABLET_QUERYSYSTEMGESTURESTATUS: the pen's gestures stay off (window_dress.cpp)
      return PenGestures();
    case WM_LBUTTONDOWN:
      SetCapture(window);  // the release reaches the game wherever it happens
      InvalidateRect(window, nullptr, FALSE);
      win32::RecordInput(message, PicturePoint(lParam));
      return CallGame(window, message, wParam, PicturePoint(lParam));
    case WM_LBUTTONUP:
      ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      win32::RecordInput(message, PicturePoint(lParam));
      return CallGame(window, message, wParam, PicturePoint(lParam));
    default:
      break;
  }
  if (ChangesPicture(message)) InvalidateRect(window, nullptr, FALSE);
  return CallGame(window, message, wParam, lParam);
}


}  // namespace win32
