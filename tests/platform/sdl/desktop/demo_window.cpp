// A stand-in program for the desktop backend, shaped like the game's shell:
// a single-instance start-up, a back buffer presented on paint, a focus loss
// that hides the window, a restore request that brings it back, and a close.
// The real-window tests drive it under Xvfb; with --busy it instead presents
// the same frame in a loop forever, the reference of the idle-CPU measurement;
// with --presents=N it presents N times, prints the mean time of a present in
// microseconds, and ends (the present cost of bench/desktop_measurements.py).
// --tag=NAME adds NAME to the window class, so runs side by side keep to
// their own single-instance name.
//
// The picture: the top 240x240 is a 12x12 board of 20x20 cells, blue and
// white in a checker; a tap on a cell turns it red. Below, a grey panel with a
// yellow Close button {120,280,180,320} and a green Minimise button
// {180,280,240,320}: pressed, a button turns dark at once (shown only by the
// idle refresh), and acts on release.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

constexpr int Width = 240;
constexpr int Height = 320;
constexpr WORD Blue = 0x001F;
constexpr WORD White = 0xFFFF;
constexpr WORD Red = 0xF800;
constexpr WORD Grey = 0x8410;
constexpr WORD Yellow = 0xFFE0;
constexpr WORD Green = 0x07E0;
constexpr WORD Dark = 0x2104;

constexpr RECT CloseButton{120, 280, 180, 320};
constexpr RECT MinimizeButton{180, 280, 240, 320};

HWND mainWindow = nullptr;
bool screenReady = false;   // the back buffer holds a picture
bool ignoreFocusLoss = false;
bool closeHeld = false;
bool minimizeHeld = false;
WORD backBuffer[Width * Height];

void Fill(const RECT& rect, WORD colour) {
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) backBuffer[y * Width + x] = colour;
  }
}

RECT Cell(LONG cx, LONG cy) { return {cx * 20, cy * 20, cx * 20 + 20, cy * 20 + 20}; }

void DrawPicture() {
  for (LONG cx = 0; cx < 12; ++cx) {
    for (LONG cy = 0; cy < 12; ++cy) Fill(Cell(cx, cy), (cx + cy) % 2 == 0 ? Blue : White);
  }
  Fill({0, 240, Width, Height}, Grey);
  Fill(CloseButton, Yellow);
  Fill(MinimizeButton, Green);
}

void Present() {
  void* display = GXBeginDraw();
  if (display == nullptr) return;
  std::memcpy(display, backBuffer, sizeof backBuffer);
  GXEndDraw();
}

void OnPenDown(LONG x, LONG y) {
  const POINT point{x, y};
  if (y < 240) {
    Fill(Cell(x / 20, y / 20), Red);
    Present();
  } else if (PtInRect(&CloseButton, point)) {
    closeHeld = true;
    Fill(CloseButton, Dark);  // no Present: the idle refresh shows it
  } else if (PtInRect(&MinimizeButton, point)) {
    minimizeHeld = true;
    Fill(MinimizeButton, Dark);
  }
}

void OnPenUp() {
  if (closeHeld) {
    closeHeld = false;
    Fill(CloseButton, Yellow);
    ignoreFocusLoss = true;
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  }
  if (minimizeHeld) {
    minimizeHeld = false;
    Fill(MinimizeButton, Green);
    ignoreFocusLoss = true;
    GXCloseDisplay();
    SetWindowPos(mainWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
  }
}

LRESULT DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (screenReady) Present();
      return 0;
    case WM_LBUTTONDOWN:
      if (screenReady) OnPenDown(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_LBUTTONUP:
      if (screenReady) OnPenUp();
      return 0;
    case WM_KILLFOCUS:
      if (ignoreFocusLoss) {
        ignoreFocusLoss = false;
        return 0;
      }
      GXCloseDisplay();
      SetWindowPos(mainWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
      return 0;
    case WM_USER:
      SetWindowPos(window, HWND_TOP, 0, 0, Width, Height, SWP_NOSIZE | SWP_SHOWWINDOW);
      SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) | 1));
      GXOpenDisplay(window, GX_FULLSCREEN);
      if (screenReady) Present();
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      if (screenReady) GXCloseDisplay();
      screenReady = false;
      PostQuitMessage(0);
      return 0;
    case WM_CREATE:
    case WM_ACTIVATE:
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool InitDemo(HINSTANCE instance, const std::wstring& tag) {
  const std::wstring classText = L"TOLVANEDEMO" + tag;
  const wchar_t* className = classText.c_str();
  const wchar_t* title = L"Tolvane demo";
  if (HWND running = FindWindowW(className, title); running != nullptr) {
    PostMessageW(running, WM_USER, 0, 0);
    return false;
  }
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = DemoWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  if (RegisterClassW(&windowClass) == 0) return false;
  mainWindow = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (mainWindow == nullptr) return false;
  RECT rect{};
  GetWindowRect(mainWindow, &rect);
  if (!SHFullScreen(mainWindow, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON)) return false;
  MoveWindow(mainWindow, rect.left, 0, rect.right, rect.bottom + rect.top, TRUE);
  ShowWindow(mainWindow, SW_SHOW);
  UpdateWindow(mainWindow);
  GXOpenDisplay(mainWindow, GX_FULLSCREEN);
  DrawPicture();
  screenReady = true;
  Present();
  return true;
}

double Seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Presents the frame `count` times as fast as it can; the mean, in microseconds.
void TimePresents(long count) {
  const double start = Seconds();
  for (long i = 0; i < count; ++i) Present();
  std::printf("%.1f\n", (Seconds() - start) * 1e6 / static_cast<double>(count));
}

}  // namespace

// The stand-in takes its own words (--tag=NAME, --busy, --presents=N), not the game's.
int sdl::ReadArguments(int argc, char** argv, std::wstring* commandLine) {
  commandLine->clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) *commandLine += L' ';
    for (const char* c = argv[i]; *c != '\0'; ++c) *commandLine += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  }
  return -1;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  const std::wstring arguments = commandLine != nullptr ? commandLine : L"";
  std::wstring tag;
  if (const auto at = arguments.find(L"--tag="); at != std::wstring::npos) {
    tag = L"-" + arguments.substr(at + 6, arguments.find(L' ', at) - (at + 6));
  }
  if (!InitDemo(instance, tag)) return 0;
  if (arguments.find(L"--busy") != std::wstring::npos) {
    for (;;) Present();  // the reference for idle CPU: never waits
  }
  if (const auto at = arguments.find(L"--presents="); at != std::wstring::npos) {
    TimePresents(std::max(1L, std::wcstol(arguments.c_str() + at + 11, nullptr, 10)));
    return 0;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
