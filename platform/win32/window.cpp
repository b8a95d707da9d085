// The game's window on a desktop (see docs/architecture.md): the game
// registers its class and creates its window with the system's own calls, and
// an adapter stands between the system and the game's window procedure. Here
// it finds the window as it is created, gives it a caption with minimise and
// close boxes at a whole-factor size that fits the screen, keeps the game's
// own moves and sizes from changing that, and turns the game hiding itself
// into a minimise to the taskbar; what the system's messages mean to the game
// is events.cpp's.
#include <algorithm>
#include <cstdint>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/win32/session_file.h"

namespace {

// Set by the system in WINDOWPOS when a window is minimised, maximised or restored.
constexpr UINT StateChanged = 0x8000;

HHOOK creationHook = nullptr;

}  // namespace

namespace win32 {

Adapter adapter;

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
  adapter.scale = {factor, image_placement::ImageWidth * factor, image_placement::ImageHeight * factor};
  const SIZE outer = OuterSize(factor, dpi);
  const LONG left = work.left + std::max(0L, (work.right - work.left - outer.cx) / 2);
  const LONG top = work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2);
  return {left, top, left + outer.cx, top + outer.cy};
}

// Moves and sizes the window as the adapter wants it; the filter lets it pass.
void Place(HWND window, const RECT& rect) {
  ++adapter.restoring;
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  --adapter.restoring;
}

// The game's own moves and sizes are the handheld's full-screen placement; on a
// desktop the window keeps the place and size the adapter and the user gave
// it. The system's own changes (minimise, restore) and the user's pass.
void FilterPlacement(HWND window, WINDOWPOS* position) {
  const bool ours = adapter.restoring == 0 && !adapter.destroying && (position->flags & StateChanged) == 0;
  // Hiding becomes minimising, whoever in the program asks. The handheld tells
  // the game of the focus loss before SetWindowPos returns, so the game hears
  // it now; the window goes to the taskbar once the game's message is handled
  // (at once when the hide came from outside one).
  if (ours && (position->flags & SWP_HIDEWINDOW)) {
    position->flags &= ~UINT{SWP_HIDEWINDOW};
    position->flags |= SWP_NOZORDER;
    if (!IsIconic(window) && !adapter.minimised) {
      adapter.minimiseWanted = true;
      adapter.gameMinimising = true;  // the program's own hiding: no input to record
      LoseScreen(window);
    }
  }
  // Showing the minimised window again is restoring it (the game's answer to
  // the restore request, when that request did not already bring it back).
  if (ours && (position->flags & SWP_SHOWWINDOW) && IsIconic(window)) {
    ++adapter.restoring;
    ShowWindow(window, SW_RESTORE);
    --adapter.restoring;
    adapter.minimised = false;
  }
  const bool game = adapter.inGame > 0 || adapter.startingUp;
  if (!game || !ours || IsIconic(window)) return;
  position->flags |= SWP_NOMOVE | SWP_NOSIZE;
}

// Finds the game's window as it is created: the first top-level window of a
// class the program registered itself (message boxes and the system's helper
// windows have classes of the system's).
LRESULT CALLBACK WatchCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && adapter.window != nullptr && reinterpret_cast<HWND>(wParam) == adapter.window) {
    adapter.destroying = true;
    UndressWindow(adapter.window);
  }
  if (code == HCBT_CREATEWND && adapter.window == nullptr) {
    const auto window = reinterpret_cast<HWND>(wParam);
    const auto* creation = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    const auto module = reinterpret_cast<HINSTANCE>(GetClassLongPtrW(window, GCLP_HMODULE));
    if (creation->lpcs->hwndParent == nullptr && module == GetModuleHandleW(nullptr)) {
      // The game found no running copy: this one plays, and its record
      // begins. A record that cannot be made stops the window being made;
      // the program then says why and ends (main.cpp).
      if (!win32::StartRecord().empty()) return 1;
      adapter.window = window;
      adapter.gameProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AdapterProcedure));
      DressWindow(window, module);
      adapter.startingUp = true;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND GameWindow() { return adapter.window; }

WindowScale CurrentScale() { return adapter.scale; }

void AdaptGameWindow() {
  // The hook stays for the thread's life: it also sees the window's destruction.
  // Each call adapts the next window created (a test creates one per case).
  if (creationHook == nullptr) creationHook = SetWindowsHookExW(WH_CBT, &WatchCreation, nullptr, GetCurrentThreadId());
  adapter.window = nullptr;
  adapter.gameProcedure = nullptr;
  adapter.minimised = false;
  adapter.inGame = 0;
  adapter.startingUp = false;
  adapter.minimiseWanted = false;
  adapter.restoring = 0;
  adapter.destroying = false;
}

}  // namespace win32
