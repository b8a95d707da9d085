// Drawing images and playing strips into the back buffer.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "tests/support/display_fixtures.h"

namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb Red{200, 0, 0};
constexpr Rgb Green{0, 200, 0};
constexpr Rgb Blue{0, 0, 200};

TEST(DrawImage, PutsTheFirstStoredRowAtTheBottomAndLeavesWhiteOut) {
  auto screen = OpenTestScreen(Black);
  TestImage image(3, 2, Red);
  image.Set(0, 0, White, 0x77);        // white with any first byte is transparent
  image.Set(1, 0, {255, 255, 254});    // nearly white is drawn
  image.Set(2, 1, Blue);

  screen->DrawImage(10, 20, image.pixels(), 3, 2);

  const auto& back = screen->backBuffer();
  EXPECT_EQ(PixelAt(back, 10, 20), Pixel565(Black));
  EXPECT_EQ(PixelAt(back, 11, 20), Pixel565({255, 255, 254}));
  EXPECT_EQ(PixelAt(back, 12, 20), Pixel565(Red));
  EXPECT_EQ(PixelAt(back, 10, 21), Pixel565(Red));
  EXPECT_EQ(PixelAt(back, 12, 21), Pixel565(Blue));
  EXPECT_EQ(PixelAt(back, 13, 21), Pixel565(Black));
  EXPECT_EQ(PixelAt(back, 10, 22), Pixel565(Black));
  EXPECT_EQ(headless::Presents(), 0u) << "DrawImage leaves presenting to its caller";
}

TEST(DrawImage, AtTheBottomOfTheScreenFillsTheLastRows) {
  auto screen = OpenTestScreen(Black);
  TestImage image(240, 20, Green);
  for (int x = 0; x < 240; ++x) image.Set(x, 19, Blue);  // the first stored row
  screen->DrawImage(0, 300, image.pixels(), 240, 20);

  const auto& back = screen->backBuffer();
  EXPECT_EQ(PixelAt(back, 0, 299), Pixel565(Black));
  EXPECT_EQ(PixelAt(back, 0, 300), Pixel565(Green));
  EXPECT_EQ(PixelAt(back, 239, 318), Pixel565(Green));
  EXPECT_EQ(PixelAt(back, 0, 319), Pixel565(Blue));
  EXPECT_EQ(PixelAt(back, 239, 319), Pixel565(Blue));
}

TEST(DrawImage, AnEmptyImageDrawsNothing) {
  auto screen = OpenTestScreen(Black);
  const auto before = screen->backBuffer();
  const TestImage image(4, 4, Red);
  screen->DrawImage(5, 5, image.pixels(), 0, 4);
  screen->DrawImage(5, 5, image.pixels(), 4, 0);
  EXPECT_EQ(screen->backBuffer(), before);
}

// A strip of square frames, frame k a solid colour k with a white hole in its
// top-left corner (as seen upright), and a tile that is blue with a white pixel.
struct StripFixture {
  static constexpr int Side = 4;
  static Rgb FrameColour(int k) { return {static_cast<BYTE>(40 * (k + 1)), 10, 10}; }

  StripFixture() : strip(Side, Side * 3, Black), tile(Side, Side, Blue) {
    for (int k = 0; k < 3; ++k) {
      // Frame k is stored rows Side*k onwards: upright, the bottom square first.
      const int top = (2 - k) * Side;
      for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) strip.Set(x, top + y, FrameColour(k));
      }
      strip.Set(0, top, White);
    }
    tile.Set(3, 3, White);
  }
  TestImage strip, tile;
};

TEST(PlayStrip, ShowsEachFrameOnACleanTileAndHoldsIt) {
  const StripFixture fixture;
  for (int frames = 1; frames <= 3; ++frames) {
    auto screen = OpenTestScreen(Black);
    screen->PlayStrip(40, 60, fixture.strip.pixels(), fixture.tile.pixels(), 4, 4, frames);

    EXPECT_EQ(headless::Presents(), static_cast<std::uint64_t>(frames));
    EXPECT_EQ(headless::SleptMilliseconds(), 20u * static_cast<std::uint64_t>(frames));
    const auto& shown = headless::DisplayMemory();
    // The last frame played, with the tile showing through its white hole.
    EXPECT_EQ(PixelAt(shown, 41, 61), Pixel565(StripFixture::FrameColour(frames - 1)));
    EXPECT_EQ(PixelAt(shown, 40, 60), Pixel565(Blue));
    // The tile's white pixel is drawn like a colour, then covered by the frame.
    EXPECT_EQ(PixelAt(shown, 43, 63), Pixel565(StripFixture::FrameColour(frames - 1)));
    EXPECT_EQ(PixelAt(shown, 44, 63), Pixel565(Black));
  }
}

TEST(PlayStrip, WhiteTilePixelsAreDrawnUnderAWhiteStripPixel) {
  TestImage strip(1, 1, White);
  TestImage tile(1, 1, White);
  auto screen = OpenTestScreen(Black);
  screen->PlayStrip(0, 0, strip.pixels(), tile.pixels(), 1, 1, 1);
  EXPECT_EQ(PixelAt(screen->backBuffer(), 0, 0), Pixel565(White));
}

TEST(PlayStrip, CountsFramesEvenWhenTheyAreEmpty) {
  const StripFixture fixture;
  auto screen = OpenTestScreen(Black);
  const auto before = screen->backBuffer();

  screen->PlayStrip(0, 0, fixture.strip.pixels(), fixture.tile.pixels(), 4, 4, 0);
  screen->PlayStrip(0, 0, fixture.strip.pixels(), fixture.tile.pixels(), 4, 4, -2);
  EXPECT_EQ(headless::Presents(), 0u);
  EXPECT_EQ(headless::SleptMilliseconds(), 0u);

  screen->PlayStrip(0, 0, fixture.strip.pixels(), fixture.tile.pixels(), 4, 0, 5);
  EXPECT_EQ(headless::Presents(), 5u);
  EXPECT_EQ(headless::SleptMilliseconds(), 100u);
  EXPECT_EQ(screen->backBuffer(), before);
}

}  // namespace
