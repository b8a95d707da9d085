// The platform layer's contract: the operations the game relies on, under the
// names the game calls them by, with the values it uses. Each backend under
// platform/ supplies them; the game above this layer includes this header and
// nothing of the host system. Only what the game calls is declared here.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Basic types and handles. Handles are opaque pointers to types no one defines.

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using LONG = std::int32_t;
using HRESULT = std::int32_t;
using WCHAR = wchar_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct InstanceHandle;
struct WindowHandle;
struct ResourceHandle;
struct LoadedResourceHandle;
struct AcceleratorHandle;
struct IconHandle;
using HINSTANCE = InstanceHandle*;
using HWND = WindowHandle*;
using HRSRC = ResourceHandle*;
using HGLOBAL = LoadedResourceHandle*;
using HACCEL = AcceleratorHandle*;
using HICON = IconHandle*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

// A resource named by a number rather than a string, as resource calls take it.
inline LPCWSTR MAKEINTRESOURCEW(WORD id) {
  return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id));
}

// {left, top, right, bottom}: left and top inside, right and bottom outside.
struct RECT {
  LONG left, top, right, bottom;
};

struct POINT {
  LONG x, y;
};

// ---------------------------------------------------------------------------
// Resources.

// ---------------------------------------------------------------------------
// Timing.

// Milliseconds since the system started; wraps after about 49.7 days.
DWORD GetTickCount();

// Blocks the calling thread for at least the given milliseconds.
void Sleep(DWORD milliseconds);

// ---------------------------------------------------------------------------
// The display: Game API, display settings, the error message box.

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

// A display mode; the game only reads and writes the orientation.
struct DEVMODEW {
  WORD dmSize;
  DWORD dmFields;
  DWORD dmDisplayOrientation;
};

inline constexpr DWORD DM_DISPLAYORIENTATION = 0x00800000;
inline constexpr DWORD DMDO_0 = 0;  // not rotated
inline constexpr DWORD CDS_TEST = 0x00000002;
inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;

// With CDS_TEST, writes the current orientation into the record's
// dmDisplayOrientation (when dmFields asks for it) and changes nothing; with
// flags 0, applies the record's orientation. Returns 0 on success.
LONG ChangeDisplaySettingsEx(LPCWSTR deviceName, DEVMODEW* mode, HWND window, DWORD flags, void* parameter);
// Fills the record with the current mode (ENUM_CURRENT_SETTINGS); nonzero on success.
BOOL EnumDisplaySettings(LPCWSTR deviceName, DWORD modeNumber, DEVMODEW* mode);

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr int IDOK = 1;

// A modal message box; returns the button pressed, or 0 if the box could not appear.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// ---------------------------------------------------------------------------
// Windows and messages.

// ---------------------------------------------------------------------------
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
