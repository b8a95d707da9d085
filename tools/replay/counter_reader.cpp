// Reading the counters back from the screen.
#include "tools/replay/counter_reader.h"

#include <cstring>

#include "display/drawing.h"
#include "images/catalogue.h"
#include "platform/platform.h"

namespace replay {

namespace {

constexpr int Blank = 10;

// The display pixel the game's writer makes of an image pixel, for the format
// the display reports.
std::uint16_t DisplayPixel(const std::uint8_t* pixel, bool rgb565) {
  const unsigned blue = pixel[1], green = pixel[2], red = pixel[3];
  return static_cast<std::uint16_t>(rgb565 ? (blue >> 3) | ((green >> 2) << 5) | ((red >> 3) << 11)
                                           : (blue >> 3) | ((green >> 3) << 5) | ((red >> 3) << 10));
}

bool GlyphShown(const std::uint8_t* frame, int left, int glyph, bool rgb565) {
  const int width = DigitFont.width;
  const std::uint8_t* source = DigitFont.pixels + glyph * width * CounterGlyphHeight * 4;
  for (int row = 0; row < CounterGlyphHeight; ++row) {
    const int y = CounterTop + CounterGlyphHeight - 1 - row;  // stored bottom row first
    for (int column = 0; column < width; ++column, source += 4) {
      const std::uint8_t* shown = frame + y * 480 + (left + column) * 2;
      const std::uint16_t expected = DisplayPixel(source, rgb565);
      if (shown[0] != (expected & 0xFF) || shown[1] != (expected >> 8)) return false;
    }
  }
  return true;
}

}  // namespace

std::string ReadCounter(const std::uint8_t* frame, int left) {
  if (DigitFont.pixels == nullptr || DigitFont.width <= 0) return "";
  const bool rgb565 = (GXGetDisplayProperties().ffFormat & kfDirect565) != 0;
  std::string text;
  for (int place = 0; place < 4; ++place) {
    const int x = left + place * DigitFont.width;
    char shown = '?';
    for (int glyph = 0; glyph <= Blank; ++glyph) {
      if (GlyphShown(frame, x, glyph, rgb565)) {
        shown = glyph == Blank ? ' ' : static_cast<char>('0' + glyph);
        break;
      }
    }
    if (shown != ' ') text += shown;
  }
  return text;
}

}  // namespace replay
