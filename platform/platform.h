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
// Resources. The program's resources are compiled into it, so every instance
// handle (null included) names the program's own module. A missing resource
// gives a null handle, a zero size or a zero length, never a stray pointer.

// True when a resource name or type is a number made by MAKEINTRESOURCEW
// rather than a pointer to a string.
inline bool IS_INTRESOURCE(LPCWSTR name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Finds the resource of the given type (a string such as L"DBB", or a number)
// and name (a string, or a number made by MAKEINTRESOURCEW); null if none.
HRSRC FindResourceW(HINSTANCE instance, LPCWSTR name, LPCWSTR type);

// The resource's bytes, valid for the rest of the run: the caller uses the
// handle itself as the data pointer. Null for a null handle.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);

// The resource's length in bytes; 0 for a null handle.
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// Copies string `id` into buffer, cut to fit bufferMax - 1 characters and
// always terminated; returns the characters copied. A missing string gives 0
// and an empty buffer; a bufferMax of 0 or less writes nothing and gives 0.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

// One entry of an accelerator table: a key, its modifier flags, the command.
struct ACCEL {
  BYTE fVirt;  // FVIRTKEY and the modifier flags below
  WORD key;    // a virtual-key code with FVIRTKEY, else a character code
  WORD cmd;    // the command that WM_COMMAND carries
};

inline constexpr BYTE FVIRTKEY = 0x01;   // key is a virtual-key code
inline constexpr BYTE FNOINVERT = 0x02;  // no menu item is highlighted
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

// The accelerator table with that name; null if none.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);

// The icon group with that name; null if none.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

// ---------------------------------------------------------------------------
// Timing.

// ---------------------------------------------------------------------------
// The display: Game API, display settings, the error message box.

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
