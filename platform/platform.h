// The platform layer's contract: the operations the game relies on, under the
// names the game calls them by, with the values it uses. The Windows calls
// among them are the system's own in the native Windows program and ours on
// every other backend; this header adds what only the handheld had (the Game
// API, the full-screen request, its C runtime's generator). Each backend under
// platform/ supplies what it lacks; the game above this layer includes this
// header and nothing of the host system. Only what the game calls is declared.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(TOLVANE_WIN32_API)
#include "platform/win32/system_api.h"
#else
#include "platform/common/win_api.h"
#endif

// ---------------------------------------------------------------------------
// What the handheld has and a desktop system lacks.

// What the display is: its size, the byte distance from a pixel to its
// right-hand neighbour and to the pixel below, its depth and its pixel format.
struct GXDisplayProperties {
  DWORD cxWidth;
  DWORD cyHeight;
  LONG cbxPitch;
  LONG cbyPitch;
  LONG cBPP;
  DWORD ffFormat;
};

// Format flags of GXDisplayProperties::ffFormat.
inline constexpr DWORD kfDirect555 = 0x40;
inline constexpr DWORD kfDirect565 = 0x80;
inline constexpr DWORD kfDirect888 = 0x100;

// GXOpenDisplay: the program takes the whole display.
inline constexpr DWORD GX_FULLSCREEN = 0x01;

GXDisplayProperties GXGetDisplayProperties();
// Gives the display to the window; nonzero on success.
int GXOpenDisplay(HWND window, DWORD flags);
// Gives the display back; nonzero on success.
int GXCloseDisplay();
// The address of display memory at pixel (0, 0) for one frame, or null when
// the display is not open. Each successful call is paired with GXEndDraw.
void* GXBeginDraw();
int GXEndDraw();

// The shell's full-screen request: hide the taskbar, the input-panel button and the Start icon.
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;
BOOL SHFullScreen(HWND window, DWORD state);

// Supplied by the game, not the platform: the program's entry, which each
// backend's main calls with the program's own module and the show command.
// Returns the exit code.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

// The target's C runtime. Its generator is part of the game's behaviour (a seed
// must lay out the same levels on every backend), so it is ours, not the host
// library's: glibc's rand() has another recurrence and a range up to 2^31 - 1.
// The namespace keeps the names from colliding with the host's ::rand.
namespace crt {

// The largest draw rand() returns.
inline constexpr int DrawMax = 0x7FFF;

// Sets the generator's state: state = seed.
void srand(std::uint32_t seed);

// Advances state = state * 214013 + 2531011 (mod 2^32) and returns
// (state >> 16) & 0x7FFF, a draw from 0 to 32767.
int rand();

}  // namespace crt
