// What the system's messages to the game's window mean to the game (see
// docs/architecture.md): the adapter's window procedure stands between the
// system and the game's. It turns mouse positions into picture pixels, makes
// minimising the focus loss (a window that merely loses the keyboard focus
// stays as it is), turns restoring from the taskbar into the restore request
// (WM_USER), records each input from outside, and keeps the idle refresh to
// one WM_PAINT after each batch of the game's messages: the game never
// validates its window, which on Windows would mean a paint message whenever
// the queue is empty.
#include <algorithm>
#include <optional>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/common/run_watch.h"
#include "platform/win32/backend.h"
#include "platform/win32/session_file.h"

namespace win32 {

namespace {

// The picture pixel under a mouse message's client position, or none off the picture.
std::optional<image_placement::ImagePoint> PicturePixel(LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  return image_placement::PicturePixelAt(x, y, adapter.scale.clientWidth, adapter.scale.clientHeight);
}

// Hands a pen message to the game at a picture pixel, recorded as it goes.
LRESULT PenToGame(HWND window, UINT message, WPARAM wParam, image_placement::ImagePoint point) {
  const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  InvalidateRect(window, nullptr, FALSE);
  win32::RecordInput(message, at);
  return CallGame(window, message, wParam, at);
}

// The system's WM_GETDPISCALEDSIZE and WM_DPICHANGED, where the headers lack them.
constexpr UINT DpiChangedMessage = 0x02E0;
constexpr UINT DpiScaledSizeMessage = 0x02E4;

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
  // (While a run is watched the window stays the watcher's: the minimise
  // waits for the hand-over, watch.cpp.)
  if (adapter.minimiseWanted && adapter.inGame == 0 && !Watching()) {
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
  if (adapter.minimised || adapter.startedMinimised) return;
  // Shown minimised from the start (a shortcut set to "Minimized"): nobody
  // took the screen from the game, which goes on as if shown and is drawn
  // when the window comes back. Nothing is recorded: no input was given.
  if (adapter.startingUp && !adapter.gameMinimising) {
    adapter.startedMinimised = true;
    return;
  }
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
    case WM_CREATE:
      Place(window, FirstPlacement(DpiOf(window)));
      break;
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
      if (LOWORD(wParam) == WA_INACTIVE && HIWORD(wParam) != 0 && !Watching()) LoseScreen(window);
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
      return CallGame(window, message, wParam, lParam);
    case WM_SIZE:
      if (Watching()) {
        // The watcher's own minimise and restore are not the game's.
      } else if (wParam == SIZE_MINIMIZED) {
        LoseScreen(window);
      } else if (adapter.minimised) {
        adapter.minimised = false;
        adapter.gameMinimising = false;
        if (adapter.restoring == 0) PostMessageW(window, WM_USER, 0, 0);  // restored from the taskbar
      } else if (adapter.startedMinimised) {
        adapter.startedMinimised = false;  // shown for the first time: the game never lost it
        InvalidateRect(window, nullptr, FALSE);
      }
      // Maximised (a shortcut set to "Maximized"): the window keeps its own
      // size (WM_GETMINMAXINFO) and goes back to the normal state, where the
      // player can move it.
      if (wParam == SIZE_MAXIMIZED) PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      // Back from the taskbar onto a monitor that may have changed meanwhile.
      if (wParam == SIZE_RESTORED && adapter.restoring == 0) FitAgain(window);
      return CallGame(window, message, wParam, lParam);
    case WM_GETMINMAXINFO: {
      // The window is as large as the adapter made it, never more (a
      // maximised start) and never less (the system's default limit is the
      // screen the program started on, and a larger monitor may take more).
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      if (adapter.size.cx > 0) {
        limits->ptMaxSize = {adapter.size.cx, adapter.size.cy};
        limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, adapter.size.cx);
        limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, adapter.size.cy);
      }
      return CallGame(window, message, wParam, lParam);
    }
    case WM_DISPLAYCHANGE:
      // A resolution or a monitor changed: the window may no longer fit, or a
      // larger factor may now fit.
      FitAgain(window);
      return CallGame(window, message, wParam, lParam);
    case WM_ENTERSIZEMOVE:
      adapter.moving = true;
      break;
    case WM_EXITSIZEMOVE:
      // Dropped by the player, maybe on another monitor: fitted there, near
      // where it was dropped, if its factor is not that monitor's.
      adapter.moving = false;
      FitAgain(window);
      break;
    case WM_SYSCOMMAND:
      // The close from outside (the close box, Alt+F4, the taskbar) comes
      // this way; the game's own close is a WM_CLOSE it posts itself.
      if ((wParam & 0xFFF0) == SC_CLOSE) win32::RecordInput(WM_CLOSE);
      break;
    case WM_USER:
      if (Watching()) {
        BringWatchForward(window);
        return 0;
      }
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
    case DpiScaledSizeMessage: {
      // A per-monitor aware window about to take a new DPI says the size it
      // wants there: its picture at the factor that fits at that DPI.
      *reinterpret_cast<SIZE*>(lParam) = SizeForDpi(window, LOWORD(wParam));
      return TRUE;
    }
    case DpiChangedMessage:
      // The system's suggested rectangle holds the size answered above: taken
      // as it comes, at the whole factor it holds.
      TakeDpiRectangle(window, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WatchStepMessage:
      return DeliverWatchStep(window, wParam, lParam);
    case 0x02CC:  // WM_TABLET_QUERYSYSTEMGESTURESTATUS: the pen's gestures stay off (window_dress.cpp)
      return PenGestures();
    case WM_LBUTTONDOWN:
      // A press in a margin or on the frame's edge is not the game's at all.
      if (const auto point = pen_press::Down(adapter.pen, PicturePixel(lParam))) {
        SetCapture(window);  // the release reaches the game wherever it happens
        return PenToGame(window, message, wParam, *point);
      }
      return 0;
    case WM_LBUTTONUP:
      ReleaseCapture();
      if (const auto point = pen_press::Up(adapter.pen, PicturePixel(lParam))) {
        return PenToGame(window, message, wParam, *point);
      }
      return 0;
    default:
      break;
  }
  if (ChangesPicture(message)) InvalidateRect(window, nullptr, FALSE);
  return CallGame(window, message, wParam, lParam);
}

// A watched run's step, as the replay tool gives it to the game and as the
// input it stands for would reach it here; recorded like that input, so
// that a watch's record is the run itself.
LRESULT DeliverWatchStep(HWND window, WPARAM kind, LPARAM point) {
  using Kind = run_watch::Step::Kind;
  switch (static_cast<Kind>(kind)) {
    case Kind::Down:
    case Kind::Up: {
      const UINT message = static_cast<Kind>(kind) == Kind::Down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      InvalidateRect(window, nullptr, FALSE);
      win32::RecordInput(message, point);
      return CallGame(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, point);
    }
    case Kind::KillFocus:
      // Only a program on the screen can lose it. The window stays on screen
      // (the watcher's) while the game believes it minimised.
      if (adapter.minimised) return 0;
      LoseScreen(window);
      // A game that ignores this loss (it expected one of its own) keeps its display.
      if (game_display::IsOpen()) adapter.minimised = false;
      return 0;
    case Kind::Restore:
      win32::RecordInput(WM_USER);
      adapter.minimised = false;
      adapter.minimiseWanted = false;
      adapter.gameMinimising = false;
      InvalidateRect(window, nullptr, FALSE);
      return CallGame(window, WM_USER, 0, 0);
    case Kind::Close:
      win32::RecordInput(WM_CLOSE);
      return CallGame(window, WM_CLOSE, 0, 0);
  }
  return 0;
}


}  // namespace win32
