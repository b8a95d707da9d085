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

// Ends the fine timer period the game's pauses may hold (clock.cpp): called as
// the message loop asks for the next message, when no animation runs.
void AnimationsOver();

// Draws the last presented frame into the window's client area (display.cpp).
void ShowFrame(HDC target);

}  // namespace win32
