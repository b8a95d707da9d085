// The digit counters, read back from the screen's pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "tests/support/display_fixtures.h"

namespace {

constexpr int GlyphWidth = 14;
constexpr int GlyphHeight = 24;
constexpr int CounterX = 177;
constexpr int CounterY = 268;

Rgb GlyphColour(int glyph) { return {static_cast<BYTE>(20 * glyph + 10), 100, 30}; }
Rgb GlyphFoot(int glyph) { return {static_cast<BYTE>(20 * glyph + 10), 200, 60}; }

// Eleven glyphs stacked like the digit font: glyph g is a solid colour of its
// own, with a marked bottom row so that an upside-down glyph shows.
TestImage MakeFont() {
  TestImage font(GlyphWidth, GlyphHeight * 11, {0, 0, 0});
  for (int g = 0; g < 11; ++g) {
    const int top = (10 - g) * GlyphHeight;
    for (int y = 0; y < GlyphHeight; ++y) {
      for (int x = 0; x < GlyphWidth; ++x) {
        font.Set(x, top + y, y == GlyphHeight - 1 ? GlyphFoot(g) : GlyphColour(g));
      }
    }
  }
  font.Set(0, 0, White);  // glyphs are opaque: white is drawn too
  return font;
}

// What the four places show: a digit, or ' ' for the blank glyph.
std::string Shown(const Screen& screen) {
  std::string text;
  for (int place = 0; place < 4; ++place) {
    const int x = CounterX + place * GlyphWidth;
    char shown = '?';
    for (int g = 0; g <= 10; ++g) {
      if (PixelAt(screen.backBuffer(), x + 5, CounterY + 5) == Pixel565(GlyphColour(g)) &&
          PixelAt(screen.backBuffer(), x + 5, CounterY + GlyphHeight - 1) == Pixel565(GlyphFoot(g))) {
        shown = g == 10 ? ' ' : static_cast<char>('0' + g);
      }
    }
    text += shown;
  }
  return text;
}

TEST(DrawCounter, ShowsUpToFourDigitsRightAligned) {
  const TestImage font = MakeFont();
  struct Case {
    LONG value;
    std::string shown;
  };
  for (const Case& c : {Case{0, "    "}, Case{7, "   7"}, Case{10, "  10"}, Case{100, " 100"},
                        Case{9999, "9999"}, Case{12345, "1234"}, Case{2147483647, "2147"}}) {
    auto screen = OpenTestScreen();
    screen->DrawCounter(CounterX, CounterY, font.pixels(), GlyphWidth, GlyphHeight, c.value);
    EXPECT_EQ(Shown(*screen), c.shown) << c.value;
    EXPECT_EQ(headless::Presents(), 1u);
  }
}

TEST(DrawCounter, ClearsTheDigitsOfALongerEarlierNumber) {
  const TestImage font = MakeFont();
  auto screen = OpenTestScreen();
  screen->DrawCounter(CounterX, CounterY, font.pixels(), GlyphWidth, GlyphHeight, 1234);
  screen->DrawCounter(CounterX, CounterY, font.pixels(), GlyphWidth, GlyphHeight, 5);
  EXPECT_EQ(Shown(*screen), "   5");
  EXPECT_EQ(headless::Presents(), 2u);
}

TEST(DrawCounter, StaysInsideItsFieldAndDrawsGlyphsOpaque) {
  const TestImage font = MakeFont();
  auto screen = OpenTestScreen({1, 2, 3});
  screen->DrawCounter(CounterX, CounterY, font.pixels(), GlyphWidth, GlyphHeight, 9);
  const auto& back = screen->backBuffer();
  EXPECT_EQ(PixelAt(back, CounterX - 1, CounterY), Pixel565({1, 2, 3}));
  EXPECT_EQ(PixelAt(back, CounterX + 4 * GlyphWidth, CounterY), Pixel565({1, 2, 3}));
  EXPECT_EQ(PixelAt(back, CounterX, CounterY - 1), Pixel565({1, 2, 3}));
  EXPECT_EQ(PixelAt(back, CounterX, CounterY + GlyphHeight), Pixel565({1, 2, 3}));
  // The white pixel at the top left of the blank glyph is drawn, not skipped.
  EXPECT_EQ(PixelAt(back, CounterX, CounterY), Pixel565(White));
}

TEST(DrawCounter, ANegativeValueShowsNoGlyphFromOutsideTheFont) {
  const TestImage font = MakeFont();
  auto screen = OpenTestScreen();
  screen->DrawCounter(CounterX, CounterY, font.pixels(), GlyphWidth, GlyphHeight, -42);
  EXPECT_EQ(Shown(*screen), "  42");
}

}  // namespace
