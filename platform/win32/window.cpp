// The game's window on a desktop (see docs/architecture.md): the game
// registers its class and creates its window with the system's own calls, and
// an adapter stands between the system and the game's window procedure. Here
// it finds the window as it is created, gives it a caption with minimise and
// close boxes at the largest whole factor that fits its monitor (fitted again
// when the monitor, its resolution or its DPI changes), keeps the game's own
// moves and sizes from changing that, and turns the game hiding itself into a
// minimise to the taskbar; what the system's messages mean to the game
// is events.cpp's.
#include <algorithm>
#include <cstdint>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/win32/session_file.h"
#include "platform/win32/system_calls.h"

namespace {

// Set by the system in WINDOWPOS when a window is minimised, maximised or restored.
constexpr UINT StateChanged = 0x8000;

HHOOK creationHook = nullptr;

}  // namespace

namespace win32 {

Adapter adapter;

UINT DpiOf(HWND window) { return win32_calls::WindowDpi(window); }

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

// The window's outer size for a client area of the picture at the given factor.
SIZE OuterSize(int factor, UINT dpi) {
  const SIZE frame = win32_calls::FrameSize(FramedStyle, dpi);
  return {ImageWidth * factor + frame.cx, ImageHeight * factor + frame.cy};
}

void UseFactor(int factor) { adapter.scale = {factor, ImageWidth * factor, ImageHeight * factor}; }

// The largest whole factor at which the framed window fits a work area.
int FactorFor(const RECT& work, UINT dpi) {
  const SIZE frame = win32_calls::FrameSize(FramedStyle, dpi);
  return image_placement::FitFactor(work.right - work.left, work.bottom - work.top, frame.cx, frame.cy);
}

image_placement::Area AreaOf(const RECT& rect) {
  return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
          static_cast<int>(rect.bottom)};
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

RECT FirstPlacement(UINT dpi) {
  const RECT work = win32_calls::WorkAreaAt(POINT{0, 0});  // the primary monitor's
  const int factor = FactorFor(work, dpi);
  UseFactor(factor);
  const SIZE outer = OuterSize(factor, dpi);
  const LONG left = work.left + std::max(0L, (work.right - work.left - outer.cx) / 2);
  const LONG top = work.top + std::max(0L, (work.bottom - work.top - outer.cy) / 2);
  return {left, top, left + outer.cx, top + outer.cy};
}

bool FitAgain(HWND window) {
  if (IsIconic(window)) return false;  // fitted when it comes back
  RECT now{};
  if (!GetWindowRect(window, &now)) return false;
  const RECT work = win32_calls::WorkAreaOf(now);
  const UINT dpi = DpiOf(window);
  const int factor = FactorFor(work, dpi);
  const SIZE outer = OuterSize(factor, dpi);
  const bool sized = factor == adapter.scale.scale && outer.cx == now.right - now.left && outer.cy == now.bottom - now.top;
  if (sized && Overlap(now, work)) return false;  // the player's place stands
  UseFactor(factor);
  const image_placement::Area placed = image_placement::PlaceNear(AreaOf(now), outer.cx, outer.cy, AreaOf(work));
  Place(window, RECT{placed.left, placed.top, placed.right, placed.bottom});
  InvalidateRect(window, nullptr, FALSE);
  return true;
}

SIZE SizeForDpi(HWND window, UINT dpi) {
  RECT now{};
  GetWindowRect(window, &now);
  // In a move the window is going where the pointer is; otherwise its own
  // monitor's DPI changed under it.
  const RECT work = adapter.moving ? win32_calls::WorkAreaAt(win32_calls::CursorPosition()) : win32_calls::WorkAreaOf(now);
  return OuterSize(FactorFor(work, dpi), dpi);
}

void TakeDpiRectangle(HWND window, UINT dpi, const RECT& suggested) {
  // The system suggests the size answered for the DPI; where it did not ask
  // (older systems), it suggests the old size scaled, and the whole factor
  // that size holds is the one taken.
  const SIZE frame = win32_calls::FrameSize(FramedStyle, dpi);
  const int factor = std::max(1L, std::min((suggested.right - suggested.left - frame.cx) / ImageWidth,
                                           (suggested.bottom - suggested.top - frame.cy) / ImageHeight));
  UseFactor(static_cast<int>(factor));
  const SIZE outer = OuterSize(static_cast<int>(factor), dpi);
  Place(window, RECT{suggested.left, suggested.top, suggested.left + outer.cx, suggested.top + outer.cy});
  InvalidateRect(window, nullptr, FALSE);
}

// Moves and sizes the window as the adapter wants it; the filter lets it pass.
void Place(HWND window, const RECT& rect) {
  adapter.size = {rect.right - rect.left, rect.bottom - rect.top};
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
  // Not while it starts minimised: the game showing its window as it starts
  // is the shortcut's "Minimized" taking effect, and it stays in the taskbar.
  if (ours && (position->flags & SWP_SHOWWINDOW) && IsIconic(window) && !adapter.startedMinimised) {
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
  adapter.size = {0, 0};
  adapter.moving = false;
  adapter.startedMinimised = false;
  adapter.pen = {};
}

}  // namespace win32
