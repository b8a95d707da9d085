// What the game's window means on a desktop (see docs/architecture.md): the
// game registers its class and creates its window with the system's own calls,
// and this adapter stands between the system and the game's window procedure.
// It gives the window a caption with minimise and close boxes at a whole-factor
// size that fits the screen, turns mouse positions into picture pixels, makes
// minimising the focus loss (a window that merely loses the keyboard focus
// stays as it is), turns the game hiding itself into a minimise to the
// taskbar, and restoring from the taskbar into the restore request (WM_USER).
// It also keeps the idle refresh to one WM_PAINT after each batch of the
// game's messages: the game never validates its window, which on Windows
// would mean a paint message whenever the queue is empty.
#include <algorithm>
#include <cstdint>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/win32/session_file.h"

namespace {

constexpr DWORD FramedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Set by the system in WINDOWPOS when a window is minimised, maximised or restored.
constexpr UINT StateChanged = 0x8000;

HHOOK creationHook = nullptr;
HWND gameWindow = nullptr;
WNDPROC gameProcedure = nullptr;
win32::WindowScale scale;

bool minimised = false;      // the game has been told of the minimise (its focus loss)
bool gameMinimising = false;  // the minimise is the game's own hiding, not an input from outside
int inGame = 0;               // depth of calls into the game's procedure
bool startingUp = false;      // from the window's creation to its first paint: the game's start-up
bool minimiseWanted = false;  // the game hid its window: minimise once it has handled the message
int restoring = 0;            // the adapter itself is placing or restoring the window
bool destroying = false;      // the window is being destroyed: its last hide is no minimise

UINT DpiOf(HWND window) {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto call = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const UINT dpi = call != nullptr && window != nullptr ? call(window) : 0;
  return dpi != 0 ? dpi : 96;
}

// The window's outer size for a client area of the picture at the given factor.
SIZE OuterSize(int factor, UINT dpi) {
  RECT rect{0, 0, image_placement::ImageWidth * factor, image_placement::ImageHeight * factor};
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = reinterpret_cast<AdjustForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjust != nullptr) {
    adjust(&rect, FramedStyle, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&rect, FramedStyle, FALSE, 0);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The largest whole factor at which the framed window fits the monitor's work
// area, and the window's rectangle there, centred.
RECT PlaceOnMonitor(HMONITOR monitor, UINT dpi) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  RECT work{0, 0, image_placement::ImageWidth, image_placement::ImageHeight};
  if (GetMonitorInfoW(monitor, &info)) work = info.rcWork;
  const SIZE frame = OuterSize(1, dpi);
  const int frameWidth = frame.cx - image_placement::ImageWidth;
  const int frameHeight = frame.cy - image_placement::ImageHeight;
  const int factor = image_placement::ScaleForScreen(work.right - work.left - frameWidth,
                                                     work.bottom - work.top - frameHeight);
  scale = {factor, image_placement::ImageWidth * factor, image_placement::ImageHeight * factor};
  const SIZE outer = OuterSize(factor, dpi);
  const LONG left = work.left + std::max(0L, (work.right - work.left - outer.cx) / 2);
  const LONG top = work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2);
  return {left, top, left + outer.cx, top + outer.cy};
}

// Moves and sizes the window as the adapter wants it; the filter lets it pass.
void Place(HWND window, const RECT& rect) {
  ++restoring;
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  --restoring;
}

LRESULT CallGame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++inGame;
  const LRESULT result = CallWindowProcW(gameProcedure, window, message, wParam, lParam);
  --inGame;
  // The game hid its window while handling this: now that it is done, the
  // window goes to the taskbar (the focus loss that follows is one the game expects).
  if (minimiseWanted && inGame == 0) {
    minimiseWanted = false;
    gameMinimising = true;
    ShowWindow(window, SW_MINIMIZE);
    gameMinimising = false;
  }
  return result;
}

// The picture pixel under a mouse message's client position, as the game's pen message.
LPARAM PicturePoint(LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  const auto point = image_placement::ImagePointAt(x, y, scale.clientWidth, scale.clientHeight);
  return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// The game has lost the screen: tell it once, as the handheld would.
void LoseScreen(HWND window) {
  if (minimised) return;
  minimised = true;
  if (!gameMinimising) win32::RecordInput(WM_KILLFOCUS);
  CallGame(window, WM_KILLFOCUS, 0, 0);
}

// The game's own moves and sizes are the handheld's full-screen placement; on a
// desktop the window keeps the place and size the adapter and the user gave
// it. The system's own changes (minimise, restore) and the user's pass.
void FilterPlacement(HWND window, WINDOWPOS* position) {
  const bool ours = restoring == 0 && !destroying && (position->flags & StateChanged) == 0;
  // Hiding becomes minimising, whoever in the program asks. The handheld tells
  // the game of the focus loss before SetWindowPos returns, so the game hears
  // it now; the window goes to the taskbar once the game's message is handled
  // (at once when the hide came from outside one).
  if (ours && (position->flags & SWP_HIDEWINDOW)) {
    position->flags &= ~UINT{SWP_HIDEWINDOW};
    position->flags |= SWP_NOZORDER;
    if (!IsIconic(window) && !minimised) {
      minimiseWanted = true;
      LoseScreen(window);
    }
  }
  // Showing the minimised window again is restoring it (the game's answer to
  // the restore request, when that request did not already bring it back).
  if (ours && (position->flags & SWP_SHOWWINDOW) && IsIconic(window)) {
    ++restoring;
    ShowWindow(window, SW_RESTORE);
    --restoring;
    minimised = false;
  }
  const bool game = inGame > 0 || startingUp;
  if (!game || !ours || IsIconic(window)) return;
  position->flags |= SWP_NOMOVE | SWP_NOSIZE;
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

LRESULT CALLBACK AdapterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(FramedStyle | WS_VISIBLE));
      break;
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
      startingUp = false;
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
      } else if (minimised) {
        minimised = false;
        if (restoring == 0) PostMessageW(window, WM_USER, 0, 0);  // restored from the taskbar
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
        ++restoring;
        ShowWindow(window, SW_RESTORE);
        --restoring;
        minimised = false;
      }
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

// Finds the game's window as it is created: the first top-level window of a
// class the program registered itself (message boxes and the system's helper
// windows have classes of the system's).
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && gameWindow != nullptr && reinterpret_cast<HWND>(wParam) == gameWindow) {
    destroying = true;
  }
  if (code == HCBT_CREATEWND && gameWindow == nullptr) {
    const auto window = reinterpret_cast<HWND>(wParam);
    const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const auto module = reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE));
    if (creation->lpcs->hwndParent == nullptr && module == GetModuleHandleW(nullptr)) {
      // The game found no running copy: this one plays, and its record
      // begins. A record that cannot be made stops the window being made;
      // the program then says why and ends (main.cpp).
      if (!win32::StartRecord().empty()) return 1;
      gameWindow = window;
      gameProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AdapterProcedure));
      startingUp = true;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

namespace win32 {

HWND GameWindow() { return gameWindow; }

WindowScale CurrentScale() { return scale; }

void AdaptGameWindow() {
  // The hook stays for the thread's life: it also sees the window's destruction.
  // Each call adapts the next window created (a test creates one per case).
  if (creationHook == nullptr) creationHook = SetWindowsHookExW(WH_CBT, &WatchCreation, nullptr, GetCurrentThreadId());
  gameWindow = nullptr;
  gameProcedure = nullptr;
  minimised = false;
  inGame = 0;
  startingUp = false;
  minimiseWanted = false;
  restoring = 0;
  destroying = false;
}

}  // namespace win32
