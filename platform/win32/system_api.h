// The Windows calls, types and values of the game, taken from the system's own
// headers for the native Windows program: there the game calls the system.
// Included through platform/platform.h only; nothing above platform/ names
// <windows.h> itself.
#pragma once

// The wide (W) forms are the ones the game calls, and the system's headers
// name them by the plain names only when UNICODE is set.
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

// The system calls whose desktop meaning differs from the handheld's.
//
// The game's pauses hold the frames of its animations, and on a desktop drawing
// a frame takes long enough to stretch them, so they are paced from the
// previous deadline (platform/common/sleep_pacing.h), on a timer finer than the
// system's default tick (platform/win32/clock.cpp). The game's Sleep is that
// pause; the system's stays reachable as ::SleepEx.
void PacedSleep(DWORD milliseconds);
#define Sleep PacedSleep

// The message loop's wait: it first ends the fine timer period that the pauses
// of the last message's animations may hold (clock.cpp). The system's call
// stays reachable as (GetMessageW)(...).
BOOL GetMessageAfterAnimations(LPMSG message, HWND window, UINT first, UINT last);
#define GetMessageW(message, window, first, last) GetMessageAfterAnimations(message, window, first, last)

// The handheld reads the lowest bit of the handle given to SetForegroundWindow
// as "with the windows it owns"; on desktop Windows a handle's low bits are part
// of its index in the system's handle table, so the request goes to the game's
// window whichever way the bit is (foreground.cpp). The system's call stays reachable as
// (SetForegroundWindow)(...).
BOOL ForegroundWithoutOwnedBit(HWND window);
#define SetForegroundWindow(window) ForegroundWithoutOwnedBit(window)

// A second start finds the running copy by its class and title and asks it
// to come back. While a run is watched the running copy's title says so after
// the game's own (common/run_watch.h), and a title that begins with the
// game's and that mark is the game's too (FindGameWindow, watch.cpp): a
// second start then brings the watching copy forward rather than starting
// another game. Windows lets that copy come to the front only if this start,
// the program the user just started, allows it: the allowance goes to the
// process of the window found, and only when one is found (foreground.cpp),
// never to any process that asks. The system's call stays reachable as
// (FindWindowW)(...).
HWND FindGameWindow(LPCWSTR className, LPCWSTR title);
HWND FindRunningCopy(LPCWSTR className, LPCWSTR title);
#define FindWindowW(className, title) FindRunningCopy(className, title)

// The handheld's entry takes the command line as wide text; on desktop Windows
// that entry is wWinMain, which the game's WinMain then is.
#define WinMain wWinMain

// The handheld's game sets the display's orientation back if it finds it
// turned; on a desktop the display mode is the player's, and a program that
// changes it disturbs every other window. The game's calls go to the stand-in
// every backend with a desktop shares (platform/common/display_settings.cpp):
// always portrait, never changed, and the program imports neither system call.
#undef ChangeDisplaySettingsEx
#undef EnumDisplaySettings
LONG ChangeDisplaySettingsEx(LPCWSTR deviceName, DEVMODEW* mode, HWND window, DWORD flags, void* parameter);
BOOL EnumDisplaySettings(LPCWSTR deviceName, DWORD modeNumber, DEVMODEW* mode);

// The unrotated orientation, by the handheld's name for it.
inline constexpr DWORD DMDO_0 = DMDO_DEFAULT;
