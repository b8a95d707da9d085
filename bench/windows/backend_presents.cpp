// The cost of one present of the Windows backend, for
// bench/present_at_factors.py --windows: a window made the way the game makes
// its own (the backend's adapter places it at the largest whole factor that
// fits the screen), a picture drawn into the frame, then N presents through
// the Game API's display calls as fast as they go: the same picture each time
// (as the game's idle refresh does), or with --every-row a picture that differs
// from the one before in every row (the most a present can have to widen). It
// prints the mean time of one in microseconds and the client area's width and
// height, for the bare window's copy of the same size (bare_win32_window
// --presents), and ends.
// Usage: backend_presents N [--every-row]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/windows/handle_pending.h"
#include "platform/win32/backend.h"

namespace {

constexpr int Width = 240;
constexpr int Height = 320;
// Untimed presents first, for half a second with the window's messages
// handled between them (as the bare window copies first): the first widens
// the whole picture into a new canvas, and the window manager and Wine's
// first uploads of the new window are over before the timing starts.
constexpr ULONGLONG WarmUpMilliseconds = 500;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// A checker of 20-pixel cells over a grey band, as the desktop stand-in draws:
// whole runs of one colour, like the game's pictures.
// The second picture is the first with every pixel's colour inverted.
void DrawPicture(std::uint16_t* frame, bool inverted) {
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::uint16_t colour = y >= 240 ? 0x8410 : ((x / 20 + y / 20) % 2 == 0 ? 0x001F : 0xFFFF);
      frame[y * Width + x] = inverted ? static_cast<std::uint16_t>(~colour) : colour;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long presents = argc > 1 ? std::atol(argv[1]) : 0;
  const bool everyRow = argc > 2 && std::strcmp(argv[2], "--every-row") == 0;
  if (presents <= 0) {
    std::fprintf(stderr, "usage: backend_presents N [--every-row]\n");
    return 2;
  }
  SetProcessDPIAware();  // as the game's entry: the window in real pixels
  win32::AdaptGameWindow();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BackendPresents";
  if (RegisterClassW(&windowClass) == 0) return 1;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Backend presents", WS_VISIBLE, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (window == nullptr || win32::GameWindow() != window) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  HandlePending();
  if (GXOpenDisplay(window, GX_FULLSCREEN) == 0) return 1;
  static std::uint16_t pictures[2][Width * Height];
  DrawPicture(pictures[0], false);
  DrawPicture(pictures[1], true);
  const auto present = [&](long i) {
    void* frame = GXBeginDraw();
    if (frame == nullptr) return false;
    std::memcpy(frame, pictures[everyRow ? i % 2 : 0], sizeof pictures[0]);
    return GXEndDraw() != 0;
  };
  long warmUps = 0;
  for (const ULONGLONG until = GetTickCount64() + WarmUpMilliseconds; GetTickCount64() < until; ++warmUps) {
    if (!present(warmUps)) return 1;
    HandlePending();
  }
  LARGE_INTEGER frequency{}, start{}, end{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (long i = 0; i < presents; ++i) present(warmUps + i);
  QueryPerformanceCounter(&end);
  const double mean = static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
                      static_cast<double>(frequency.QuadPart) / static_cast<double>(presents);
  const win32::WindowScale scale = win32::CurrentScale();
  std::printf("%.1f %d %d\n", mean, scale.clientWidth, scale.clientHeight);
  std::fflush(stdout);
  GXCloseDisplay();
  DestroyWindow(window);
  return 0;
}
