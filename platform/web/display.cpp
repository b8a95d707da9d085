// The browser backend's display: the program draws into a 240x320 RGB565
// frame that GXEndDraw widens to RGBA and puts on the canvas at once;
// message boxes are the page's dialog.
#include <array>
#include <cstdint>
#include <string>

#include "platform/common/image_placement.h"
#include "platform/common/wide_text.h"
#include "platform/web/page.h"
#include "platform/web/web_state.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

constexpr LONG PixelBytes = 2;
constexpr LONG RowBytes = ImageWidth * PixelBytes;

bool displayOpen = false;
bool frameBegun = false;
std::array<std::uint8_t, ImageWidth * ImageHeight * PixelBytes> frame{};
std::array<std::uint8_t, ImageWidth * ImageHeight * 4> rgba{};

// A channel of `bits` bits widened to 8 by repeating its top bits, so that
// full intensity stays full (0x1F becomes 0xFF): the replay tool's PNGs widen
// the same way, and the canvas must equal them pixel for pixel.
std::uint8_t Widen(unsigned value, unsigned bits) {
  return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

void WidenFrame() {
  for (std::size_t i = 0; i < std::size_t{ImageWidth} * ImageHeight; ++i) {
    const unsigned pixel = static_cast<unsigned>(frame[2 * i] | (frame[2 * i + 1] << 8));
    rgba[4 * i] = Widen((pixel >> 11) & 0x1F, 5);
    rgba[4 * i + 1] = Widen((pixel >> 5) & 0x3F, 6);
    rgba[4 * i + 2] = Widen(pixel & 0x1F, 5);
    rgba[4 * i + 3] = 0xFF;
  }
}

}  // namespace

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
  WidenFrame();
  tolvane_page_present(rgba.data());
  return 1;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
  const std::string message = wide_text::Utf8FromWide(text);
  const std::string title = wide_text::Utf8FromWide(caption);
  return tolvane_page_message_box(message.c_str(), title.c_str());
}
