// Our own declarations of the Windows calls, types and values the game uses,
// for every backend that supplies them itself (the desktop through SDL, the
// headless one, the browser page). Written from what the game expects of each
// call: one window, one class, one FIFO message queue, no more. The native
// Windows program takes the system's own instead (platform/win32/system_api.h).
// Included through platform/platform.h only.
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

// Milliseconds since the system started; wraps after about 49.7 days.
DWORD GetTickCount();

// Blocks the calling thread for at least the given milliseconds.
void Sleep(DWORD milliseconds);

// ---------------------------------------------------------------------------
// Display settings and the error message box.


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
// Windows and messages. One window class, one window, one FIFO message queue.

using ATOM = WORD;
struct BrushHandle;
struct CursorHandle;
struct GdiObjectHandle;
using HBRUSH = BrushHandle*;
using HCURSOR = CursorHandle*;
using HGDIOBJ = GdiObjectHandle*;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// Messages the game handles or sends.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_USER = 0x0400;

// Virtual-key codes: letters are their capitals ('A' to 'Z').
inline constexpr WPARAM VK_CONTROL = 0x11;

// The pen's position in a pen message's lParam: x in the low word, y in the high.
inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr int WHITE_BRUSH = 0;

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t{1});
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;


ATOM RegisterClassW(const WNDCLASSW* windowClass);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, void* parameter);
// The window of that class and title, or null.
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
// Hiding a shown window sends it WM_KILLFOCUS before this returns.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL SetForegroundWindow(HWND window);
HGDIOBJ GetStockObject(int object);

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message; returns 0 for the quit message, else nonzero.
BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);
// Turns a key listed in the table into WM_COMMAND sent to the window; nonzero if it did.
int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the point lies in the rectangle: left and top inside, right and bottom outside.
BOOL PtInRect(const RECT* rect, POINT point);

inline constexpr int SW_SHOW = 5;
