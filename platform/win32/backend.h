// The Windows backend's one private header, for its own source files and
// its tests: the window's placement and scale, the picture shown in it.
#pragma once

#include <cstdint>

#include "platform/common/pen_press.h"
#include "platform/common/run_link.h"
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
  SIZE size{0, 0};              // the window's outer size as the adapter last placed it
  bool moving = false;          // the player is moving the window (between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE)
  bool startedMinimised = false;  // shown minimised at start (a shortcut's choice): the game was not told
  pen_press::PenPress pen;      // the press of the left button, as the game hears it
};
extern Adapter adapter;

// The window's placement (window.cpp): the DPI it is shown at; its first
// rectangle, centred on the primary monitor at the largest whole factor that
// fits there; fitting it again where it is (false if it fits already: its
// factor is the one its monitor takes and it is on that monitor), near where it
// was; the size to answer for a coming DPI, and the rectangle the system then
// suggests, taken at a whole factor; moving the window; and the filter of the
// placements the system and the game ask for.
UINT DpiOf(HWND window);
RECT FirstPlacement(UINT dpi);
bool FitAgain(HWND window);
SIZE SizeForDpi(HWND window, UINT dpi);
void TakeDpiRectangle(HWND window, UINT dpi, const RECT& suggested);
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

// --- Watching a run (tolvane --watch; watch.cpp, over common/run_watch.h) ---

// The run to watch, set before the game starts.
void PrepareWatch(const run_link::Run& run);

// Whether the watcher owns the game: the player's clicks and keys, and the
// window system's minimise and restore, are then not the game's.
bool Watching();

// The game's message loop's GetMessageW: while watching, hands the game the
// run's next event when it is due and the program is idle (posted as
// WatchStepMessage), waits for it without spinning, and keeps the watcher's
// keys and the player's clicks from the game.
BOOL GetGameMessage(LPMSG message, HWND window, UINT first, UINT last);

// The watch's step for the adapter (events.cpp): wParam the kind
// (run_watch::Step::Kind), lParam the picture pixel of a pen step.
inline constexpr UINT WatchStepMessage = WM_APP + 0x57;
LRESULT DeliverWatchStep(HWND window, WPARAM kind, LPARAM point);

// A second start's restore request while watching: the window comes
// forward, and the game hears nothing of it.
void BringWatchForward(HWND window);

}  // namespace win32
