// The browser backend's display: the program draws into a 240x320 RGB565
// frame, and GXEndDraw puts the rows that changed on the canvas at once,
// widened to RGBA; message boxes are the page's dialog.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/common/wide_text.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

// The frame the page was last given, and the same widened to RGBA for the canvas.
std::array<std::uint16_t, ImageWidth * ImageHeight> shown{};
std::array<std::uint8_t, ImageWidth * ImageHeight * 4> rgba{};
bool anyShown = false;

struct ChangedRows {
  int top = 0;
  int count = 0;
};

const std::uint16_t* RowOf(const std::uint16_t* frame, int row) {
  return frame + static_cast<std::ptrdiff_t>(ImageWidth) * row;
}

// The rows that differ from the frame shown before: a press redraws one
// button, and only its rows need widening and putting on the canvas.
ChangedRows FindChangedRows(const std::uint16_t* frame) {
  if (!anyShown) return {0, ImageHeight};
  constexpr std::size_t RowBytes = sizeof(std::uint16_t) * ImageWidth;
  int top = -1;
  int bottom = -1;
  for (int row = 0; row < ImageHeight; ++row) {
    if (std::memcmp(RowOf(frame, row), RowOf(shown.data(), row), RowBytes) == 0) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  return top < 0 ? ChangedRows{} : ChangedRows{top, bottom - top + 1};
}

// Each channel's 5 or 6 bits widened to 8, worked out when the program is
// built: the first frame widens all 76,800 pixels, and a call per channel
// and a bounds-checked store per byte were a tenth of the start-up's time in
// the browser's first, unoptimised tier of the module.
template <unsigned Bits>
constexpr std::array<std::uint8_t, std::size_t{1} << Bits> WideChannel() {
  std::array<std::uint8_t, std::size_t{1} << Bits> wide{};
  for (unsigned value = 0; value < wide.size(); ++value) wide[value] = game_display::Widen(value, Bits);
  return wide;
}
constexpr auto WideFive = WideChannel<5>();
constexpr auto WideSix = WideChannel<6>();

void WidenRows(const std::uint16_t* frame, ChangedRows rows) {
  const std::size_t first = std::size_t{ImageWidth} * static_cast<std::size_t>(rows.top);
  const std::size_t count = std::size_t{ImageWidth} * static_cast<std::size_t>(rows.count);
  std::memcpy(shown.data() + first, frame + first, count * sizeof(std::uint16_t));
  const std::uint8_t* five = WideFive.data();
  const std::uint8_t* six = WideSix.data();
  std::uint8_t* out = rgba.data() + 4 * first;
  for (const std::uint16_t* pixel = frame + first; pixel != frame + first + count; ++pixel, out += 4) {
    const unsigned value = *pixel;
    out[0] = five[value >> 11];
    out[1] = six[(value >> 5) & 0x3F];
    out[2] = five[value & 0x1F];
    out[3] = 0xFF;
  }
  anyShown = true;
}

}  // namespace

void game_display::Opened() {}

bool game_display::Present(const std::uint16_t* frame) {
  const ChangedRows rows = FindChangedRows(frame);
  WidenRows(frame, rows);
  tolvane_page_present(rgba.data(), rows.top, rows.count);
  return true;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
  const std::string message = wide_text::Utf8FromWide(text);
  const std::string title = wide_text::Utf8FromWide(caption);
  return tolvane_page_message_box(message.c_str(), title.c_str());
}
