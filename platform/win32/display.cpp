// The Windows backend's display: the game draws into a 240x320 frame of
// 16-bit 5-6-5 pixels, which GXEndDraw shows in the window at once with GDI,
// stretched by the window's whole factor with nearest-neighbour sampling (no
// vertical-sync wait: a sliding panel presents hundreds of frames). The
// full-screen request succeeds and changes nothing: the window is already
// the program's own fixed-size window.
#include <array>
#include <cstdint>

#include "platform/common/image_placement.h"
#include "platform/win32/backend.h"
#include "platform/win32/present_log.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

constexpr LONG PixelBytes = 2;
constexpr LONG RowBytes = ImageWidth * PixelBytes;

bool displayOpen = false;
bool frameBegun = false;
std::array<std::uint8_t, ImageWidth * ImageHeight * PixelBytes> frame{};
bool framePresented = false;  // the frame holds a picture the game presented

// A top-down DIB whose three masks say 5-6-5: GDI reads the frame as it is.
struct FrameInfo {
  BITMAPINFOHEADER header;
  DWORD masks[3];
};

FrameInfo MakeFrameInfo() {
  FrameInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = ImageWidth;
  info.header.biHeight = -ImageHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = 16;
  info.header.biCompression = BI_BITFIELDS;
  info.masks[0] = 0xF800;
  info.masks[1] = 0x07E0;
  info.masks[2] = 0x001F;
  return info;
}

}  // namespace

namespace win32_backend {

bool DisplayIsOpen() { return displayOpen; }

void ShowFrame(HDC target) {
  if (!framePresented) return;  // until the first present the class's white background shows
  static const FrameInfo info = MakeFrameInfo();
  const WindowScale scale = CurrentScale();
  SetStretchBltMode(target, COLORONCOLOR);
  StretchDIBits(target, 0, 0, scale.clientWidth, scale.clientHeight, 0, 0, ImageWidth, ImageHeight, frame.data(),
                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace win32_backend

GXDisplayProperties GXGetDisplayProperties() {
  return {ImageWidth, ImageHeight, PixelBytes, RowBytes, 16, kfDirect565};
}

int GXOpenDisplay(HWND, DWORD) {
  displayOpen = true;
  return 1;
}

int GXCloseDisplay() {
  if (!displayOpen) return 0;
  displayOpen = false;
  return 1;
}

void* GXBeginDraw() {
  if (!displayOpen) return nullptr;
  frameBegun = true;
  return frame.data();
}

int GXEndDraw() {
  if (!frameBegun) return 0;
  frameBegun = false;
  framePresented = true;
  HWND window = win32_backend::GameWindow();
  if (window == nullptr || IsIconic(window)) return 1;
  if (HDC target = GetDC(window)) {
    win32_backend::ShowFrame(target);
    ReleaseDC(window, target);
  }
  GdiFlush();  // on screen now, not when GDI's batch next fills
  win32_backend::NotePresent();
  return 1;
}

BOOL SHFullScreen(HWND window, DWORD) { return IsWindow(window); }
