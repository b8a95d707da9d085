// The browser backend's display: the program draws into a 240x320 RGB565
// frame that GXEndDraw widens to RGBA and puts on the canvas at once;
// message boxes are the page's dialog.
#include <array>
#include <cstdint>
#include <string>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/common/wide_text.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

std::array<std::uint8_t, ImageWidth * ImageHeight * 4> rgba{};

void WidenFrame(const std::uint16_t* frame) {
  for (std::size_t i = 0; i < std::size_t{ImageWidth} * ImageHeight; ++i) {
    const unsigned pixel = frame[i];
    rgba[4 * i] = game_display::Widen((pixel >> 11) & 0x1F, 5);
    rgba[4 * i + 1] = game_display::Widen((pixel >> 5) & 0x3F, 6);
    rgba[4 * i + 2] = game_display::Widen(pixel & 0x1F, 5);
    rgba[4 * i + 3] = 0xFF;
  }
}

}  // namespace

void game_display::Opened() {}

bool game_display::Present(const std::uint16_t* frame) {
  WidenFrame(frame);
  tolvane_page_present(rgba.data());
  return true;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
  const std::string message = wide_text::Utf8FromWide(text);
  const std::string title = wide_text::Utf8FromWide(caption);
  return tolvane_page_message_box(message.c_str(), title.c_str());
}
