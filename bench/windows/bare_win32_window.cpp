// The references of the Windows program's measurements: the least a Windows
// program does to show a picture. Painting once, for the start-up
// measurement (bench/windows_measurements.py), it records its paint as the
// game records its presents (TOLVANE_PRESENT_LOG). With --presents N it is the
// floor of one present (bench/present_at_factors.py --windows): a picture
// already at the client area's size and in 32-bit pixels, in a DIB section,
// copied one to one into the window the way the game's backend shows its
// frame, N times as fast as it can; it prints the mean time of one in
// microseconds and ends. Whatever the game does beyond this is its scaling.
// Usage: bare_win32_window [--presents N] WIDTH HEIGHT (the client area's size).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/present_log.h"
#include "bench/windows/handle_pending.h"
#include "platform/win32/backend.h"

namespace {

// Untimed copies first, for half a second with the window's messages handled
// between them, as backend_presents presents first: the window manager's and
// Wine's first work on the new window is then over for both.
constexpr ULONGLONG WarmUpMilliseconds = 500;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC target = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      EndPaint(window, &paint);
      GdiFlush();
      if (present_log::Wanted()) present_log::Write(win32::WallClockMicroseconds());
      return 0;
    }
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The floor of a present: a ready picture copied into the window `count`
// times, each as the game's backend does it (its device context, the copy,
// the flush that puts it on screen); the mean in microseconds, or a negative
// number when GDI refused the picture.
double TimeCopies(HWND window, int width, int height, long count) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP picture = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (source == nullptr || picture == nullptr || bits == nullptr) return -1;
  SelectObject(source, picture);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = ((x / 20 + y / 20) % 2 == 0) ? 0x0000FFu : 0xFFFFFFu;
  }
  const auto copy = [&] {
    if (HDC target = GetDC(window)) {
      BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
      ReleaseDC(window, target);
    }
    GdiFlush();
  };
  for (const ULONGLONG until = GetTickCount64() + WarmUpMilliseconds; GetTickCount64() < until;) {
    copy();
    HandlePending();
  }
  LARGE_INTEGER frequency{}, start{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (long i = 0; i < count; ++i) copy();
  QueryPerformanceCounter(&end);
  DeleteDC(source);
  DeleteObject(picture);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart) /
         static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  long presents = 0;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--presents") == 0) {
    presents = std::atol(argv[2]);
    first = 3;
  }
  const int width = argc > first + 1 ? std::atoi(argv[first]) : 240;
  const int height = argc > first + 1 ? std::atoi(argv[first + 1]) : 320;
  if (width <= 0 || height <= 0 || presents < 0) {
    std::fprintf(stderr, "usage: bare_win32_window [--presents N] WIDTH HEIGHT\n");
    return 2;
  }
  // Real pixels, as the game's window has them, so the copy is one to one.
  SetProcessDPIAware();
  present_log::Open();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BareWin32Window";
  if (RegisterClassW(&windowClass) == 0) return 1;
  // The game's window's style; timing, also its place: centred in the work area.
  const DWORD style = presents > 0 ? win32::FramedStyle : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  int left = CW_USEDEFAULT;
  int top = CW_USEDEFAULT;
  RECT work{};
  if (presents > 0 && SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    left = static_cast<int>(work.left + std::max(0L, (work.right - work.left - (rect.right - rect.left)) / 2));
    top = static_cast<int>(work.top + std::max(0L, (work.bottom - work.top - (rect.bottom - rect.top)) / 2));
  }
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 window", style | WS_VISIBLE, left, top,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (presents > 0) {
    HandlePending();
    const double mean = TimeCopies(window, width, height, presents);
    if (mean < 0) return 1;
    std::printf("%.1f\n", mean);
    std::fflush(stdout);
    DestroyWindow(window);
    return 0;
  }
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
