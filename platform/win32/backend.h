// The Windows backend's one private header, for its own source files and
// its tests: the window's placement and scale, the picture shown in it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace win32 {

// The whole factor the 240x320 picture is shown at, and the client area it fills.
struct WindowScale {
  int scale = 1;
  int clientWidth = 240;
  int clientHeight = 320;
};

// The window's style: a caption with minimise and close boxes, a fixed size.
inline constexpr DWORD FramedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The adapter between the system and the game's window procedure: window.cpp
// finds and places the window, events.cpp gives the system's messages their
// meanings to the game.
struct Adapter {
  HWND window = nullptr;            // the game's window once created
  WNDPROC gameProcedure = nullptr;  // the game's own window procedure
  WindowScale scale;
  bool minimised = false;       // the game has been told of the minimise (its focus loss)
  bool gameMinimising = false;  // the coming loss of the screen is the game's own hiding, not an input from outside
  int inGame = 0;               // depth of calls into the game's procedure
  bool startingUp = false;      // from the window's creation to its first paint: the game's start-up
  bool minimiseWanted = false;  // the game hid its window: minimise once it has handled the message
  int restoring = 0;            // the adapter itself is placing or restoring the window
  bool destroying = false;      // the window is being destroyed: its last hide is no minimise
};
extern Adapter adapter;

// The window's placement (window.cpp): the DPI it is shown at, its rectangle
// at the largest whole factor that fits a monitor, moving it there, and the
// filter of the placements the system and the game ask for.
UINT DpiOf(HWND window);
RECT PlaceOnMonitor(HMONITOR monitor, UINT dpi);
void Place(HWND window, const RECT& rect);
void FilterPlacement(HWND window, WINDOWPOS* position);

// The adapter's window procedure, a call into the game's, and the game's one
// focus loss (events.cpp).
LRESULT CALLBACK AdapterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallGame(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LoseScreen(HWND window);

// The game's window once created (null before), and its current scale.
HWND GameWindow();
WindowScale CurrentScale();

// Starts watching the thread's windows, so that the game's window, when it is
// created, gets the desktop meanings (see window.cpp). Call before WinMain.
void AdaptGameWindow();

// The wall clock in microseconds since 1970, the clock of the present record
// (under Wine the host's CLOCK_REALTIME, which a script reads as time.time()).
std::int64_t WallClockMicroseconds();

// The window a foreground request names: the game's window (`game`) when the
// request is its handle with or without the handheld's lowest bit, else the
// request as it stands (foreground.cpp).
HWND ForegroundTarget(HWND requested, HWND game);

// What the shell and the pen services are told of the window (window_dress.cpp):
// the icon group's icons for the class at the window's DPI, small and large,
// from the module that holds them; press-and-hold and flicks off for the pen,
// which PenGestures also answers WM_TABLET_QUERYSYSTEMGESTURESTATUS with. The
// property is removed again as the window is destroyed.
void DressWindow(HWND window, HMODULE module);
void UndressWindow(HWND window);
DWORD PenGestures();

// Ends the fine timer period the game's pauses may hold (clock.cpp): called as
// the message loop asks for the next message, when no animation runs.
void AnimationsOver();

// Draws the last presented frame into the window's client area (display.cpp).
void ShowFrame(HDC target);

}  // namespace win32
