// The Windows backend's display: the game draws into a 240x320 frame of
// 16-bit 5-6-5 pixels, which GXEndDraw shows in the window at once with GDI,
// scaled by the window's whole factor with nearest-neighbour sampling (no
// vertical-sync wait: a sliding panel presents hundreds of frames). The
// full-screen request succeeds and changes nothing: the window is already
// the program's own fixed-size window.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/common/frame_scaler.h"
#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/common/present_log.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

bool framePresented = false;  // the frame holds a picture the game presented

// The picture at the window's scale, 32 bits a pixel, in a DIB section that
// GDI copies to the window one to one. Widening and stretching the frame here
// is common/'s frame scaler; asking GDI to stretch a 16-bit picture costs far
// more under Wine, which does it pixel by pixel in software for every one of
// a panel's frames.
// The canvas also knows which frame it holds, so a present widens only the
// rows that changed since (most presents change a few) and GDI's copy to the
// window is most of its cost.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint32_t* pixels = nullptr;
  int scale = 0;
  bool holdsFrame = false;  // `shown` is what the pixels show, scaled
  std::array<std::uint16_t, ImageWidth * ImageHeight> shown{};
};
Canvas canvas;

bool MakeCanvas(int scale) {
  if (canvas.scale == scale && canvas.dc != nullptr) return true;
  if (canvas.dc != nullptr) DeleteDC(canvas.dc);
  if (canvas.bitmap != nullptr) DeleteObject(canvas.bitmap);
  // A new section holds no frame yet (the frame's copy is left as it is).
  canvas.dc = nullptr;
  canvas.bitmap = nullptr;
  canvas.pixels = nullptr;
  canvas.scale = 0;
  canvas.holdsFrame = false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = ImageWidth * scale;
  info.bmiHeader.biHeight = -ImageHeight * scale;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  canvas.dc = CreateCompatibleDC(nullptr);
  canvas.bitmap = CreateDIBSection(canvas.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (canvas.dc == nullptr || canvas.bitmap == nullptr || bits == nullptr) return false;
  SelectObject(canvas.dc, canvas.bitmap);
  canvas.pixels = static_cast<std::uint32_t*>(bits);
  canvas.scale = scale;
  return true;
}

// Every 5-6-5 value as 0x00RRGGBB, each channel widened by repeating its top
// bits (31 becomes 255), as every other backend shows it: made at the first
// present, so each present converts a pixel with one look-up.
const frame_scaler::ColourTable& Colours() {
  static const auto table = [] {
    auto colours = std::make_unique<frame_scaler::ColourTable>();
    for (std::uint32_t value = 0; value < 65536; ++value) {
      const std::uint32_t r = game_display::Widen((value >> 11) & 0x1Fu, 5);
      const std::uint32_t g = game_display::Widen((value >> 5) & 0x3Fu, 6);
      const std::uint32_t b = game_display::Widen(value & 0x1Fu, 5);
      (*colours)[value] = r << 16 | g << 8 | b;
    }
    return colours;
  }();
  return *table;
}

// Draws the frame into the canvas at its scale, nearest neighbour: all of it
// into a new canvas, else the rows that changed.
void DrawCanvas() {
  auto* pixels = reinterpret_cast<std::uint8_t*>(canvas.pixels);
  const int pitch = ImageWidth * canvas.scale * 4;
  if (!canvas.holdsFrame) {
    std::copy_n(game_display::Frame(), canvas.shown.size(), canvas.shown.begin());
    frame_scaler::ScaleFrame(canvas.shown.data(), canvas.scale, Colours(), pixels, pitch, 4, 0, 0);
    canvas.holdsFrame = true;
    return;
  }
  frame_scaler::ScaleChangedRows(game_display::Frame(), canvas.shown.data(), canvas.scale, Colours(), pixels, pitch, 4,
                                 0, 0);
}

}  // namespace

namespace win32 {


void ShowFrame(HDC target) {
  if (!framePresented) return;  // until the first present the class's white background shows
  const WindowScale scale = CurrentScale();
  if (!MakeCanvas(scale.scale)) return;
  DrawCanvas();
  BitBlt(target, 0, 0, scale.clientWidth, scale.clientHeight, canvas.dc, 0, 0, SRCCOPY);
}

}  // namespace win32

void game_display::Opened() { present_log::Open(); }

// Shown at once; a minimised window shows it when it is restored and painted.
bool game_display::Present(const std::uint16_t*) {
  framePresented = true;
  HWND window = win32::GameWindow();
  if (window == nullptr || IsIconic(window)) return true;
  if (HDC target = GetDC(window)) {
    win32::ShowFrame(target);
    ReleaseDC(window, target);
  }
  GdiFlush();  // on screen now, not when GDI's batch next fills
  if (present_log::Wanted()) present_log::Write(win32::WallClockMicroseconds());
  return true;
}

BOOL SHFullScreen(HWND window, DWORD) { return IsWindow(window); }
