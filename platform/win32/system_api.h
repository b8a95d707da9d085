// The Windows calls, types and values of the game, taken from the system's own
// headers for the native Windows program: there the game calls the system.
// Included through platform/platform.h only; nothing above platform/ names
// <windows.h> itself.
#pragma once

// The wide (W) forms are the ones the game calls, and ChangeDisplaySettingsEx
// and EnumDisplaySettings name them only when UNICODE is set.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
// Keep the header to the window, message, resource and display services, and
// its min/max macros away from the standard library's.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

// The game's window procedure and the calls it passes it to are plain
// functions: on x64 every call has the one calling convention, so WNDPROC
// takes the game's procedure as it is declared.
static_assert(sizeof(void*) == 8, "the native Windows program is built for 64-bit Windows");

// The one system call whose desktop meaning differs from the handheld's: the
// game's pauses hold the frames of its animations, and on a desktop drawing a
// frame takes long enough to stretch them, so they are paced from the
// previous deadline (platform/common/sleep_pacing.h). The game's Sleep is
// that pause; the system's stays reachable as ::SleepEx.
void PacedSleep(DWORD milliseconds);
#define Sleep PacedSleep

// The handheld brings a window forward with its owned windows when given the
// window's handle with its lowest bit set; desktop Windows takes no such handle
// (it refuses it as invalid) and brings owned windows forward anyway. The
// game's SetForegroundWindow is the system's for the window that handle names.
BOOL ForegroundWindowWithOwned(HWND window);
#define SetForegroundWindow ForegroundWindowWithOwned

// The handheld's entry takes the command line as wide text; on desktop Windows
// that entry is wWinMain, which the game's WinMain then is.
#define WinMain wWinMain

// The unrotated orientation, by the handheld's name for it.
inline constexpr DWORD DMDO_0 = DMDO_DEFAULT;
