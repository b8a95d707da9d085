// The board painter: each notification of the rules, as seen on the screen.
#include <gtest/gtest.h>

#include "images/catalogue.h"
#include "images/image.h"
#include "platform/headless/headless.h"
#include "rules/board.h"
#include "rules/board_painter.h"
#include "tests/support/display_fixtures.h"

namespace {

constexpr Rgb Ground{218, 227, 185};
constexpr Rgb Grid{74, 74, 0};
constexpr Rgb Ball{200, 100, 40};
constexpr Rgb Stone{150, 90, 60};
Rgb AppearFrame(int k) { return {static_cast<BYTE>(10 + k), 20, 200}; }
Rgb VanishFrame(int k) { return {static_cast<BYTE>(100 + k), 200, 20}; }

// Stand-ins for the art, small enough to reason about pixel by pixel.
class BoardPainter : public ::testing::Test {
 protected:
  BoardPainter()
      : cell_(20, 20, Ground), block_(18, 18, Ball), rock_(20, 20, Stone), appear_(20, 300, White),
        vanish_(20, 300, White) {
    for (int i = 0; i < 20; ++i) {
      cell_.Set(19, i, Grid);
      cell_.Set(i, 19, Grid);
    }
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{17, 0}, std::pair{0, 17}, std::pair{17, 17}}) {
      block_.Set(x, y, White);
    }
    // Frame k (stored from row 20k, so the bottom square of the picture first)
    // has a coloured middle and white around it.
    for (int k = 0; k < 15; ++k) {
      const int top = (14 - k) * 20;
      for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) {
          appear_.Set(x, top + y, AppearFrame(k));
          vanish_.Set(x, top + y, VanishFrame(k));
        }
      }
    }
  }

  void SetUp() override {
    screen_ = OpenTestScreen({0, 0, 0});
    AppScreen = screen_.get();
    CellImage = cell_.record();
    BlockImage = block_.record();
    RockImage = rock_.record();
    AppearStrip = appear_.record();
    VanishStrip = vanish_.record();
    ClearBoard();
  }

  void TearDown() override { AppScreen = nullptr; }

  std::uint16_t Shown(int x, int y) const { return PixelAt(headless::DisplayMemory(), x, y); }

  TestImage cell_, block_, rock_, appear_, vanish_;
  std::unique_ptr<Screen> screen_;
};

TEST_F(BoardPainter, PaintBlockDrawsOnlyABlockOnepixelInsideItsCell) {
  for (const std::int32_t state : {CellEmpty, CellRock, CellMarked}) {
    SetCell(3, 4, state);
    const auto before = screen_->backBuffer();
    PaintBlock(3, 4);
    EXPECT_EQ(screen_->backBuffer(), before) << "state " << state;
    EXPECT_EQ(headless::Presents(), 0u);
  }

  SetCell(11, 11, CellBlock);
  PaintBlock(11, 11);
  EXPECT_EQ(headless::Presents(), 1u);
  EXPECT_EQ(Shown(221, 222), Pixel565(Ball));
  EXPECT_EQ(Shown(238, 237), Pixel565(Ball));
  EXPECT_EQ(Shown(220, 225), Pixel565({0, 0, 0})) << "the cell's edge is left alone";
  EXPECT_EQ(Shown(239, 225), Pixel565({0, 0, 0}));
  EXPECT_EQ(Shown(221, 221), Pixel565({0, 0, 0})) << "the white corner is transparent";
}

TEST_F(BoardPainter, PaintCellShowsGroundOrRockAndPresentsOnce) {
  SetCell(0, 0, CellBlock);
  PaintCell(0, 0);
  EXPECT_EQ(headless::Presents(), 1u);
  EXPECT_EQ(Shown(10, 10), Pixel565(Ground)) << "a block is painted over with ground";
  EXPECT_EQ(Shown(19, 10), Pixel565(Grid));
  EXPECT_EQ(Shown(10, 19), Pixel565(Grid));

  SetCell(11, 11, CellRock);
  PaintCell(11, 11);
  EXPECT_EQ(headless::Presents(), 2u);
  EXPECT_EQ(Shown(220, 220), Pixel565(Stone));
  EXPECT_EQ(Shown(239, 239), Pixel565(Stone));
  EXPECT_EQ(Shown(219, 239), Pixel565({0, 0, 0}));
}

TEST_F(BoardPainter, PlayVanishLeavesItsLastFrameInTheCell) {
  SetCell(2, 1, CellEmpty);
  PlayVanish(2, 1);
  EXPECT_EQ(headless::Presents(), 15u);
  EXPECT_EQ(headless::SleptMilliseconds(), 300u);
  EXPECT_EQ(Shown(40 + 10, 20 + 10), Pixel565(VanishFrame(14)));
  EXPECT_EQ(Shown(40 + 1, 20 + 1), Pixel565(Ground)) << "frames are played over the ground tile";
}

TEST_F(BoardPainter, PlayAppearEndsWithTheBlockWhenTheCellHoldsOne) {
  SetCell(5, 6, CellBlock);
  PlayAppear(5, 6);
  EXPECT_EQ(headless::Presents(), 16u);
  EXPECT_EQ(headless::SleptMilliseconds(), 300u);
  EXPECT_EQ(Shown(100 + 10, 120 + 10), Pixel565(Ball));
  EXPECT_EQ(Shown(100 + 1, 120 + 1), Pixel565(Ground)) << "the block's white corner shows the frame beneath";
}

TEST_F(BoardPainter, PlayAppearOnACellWithoutABlockLeavesTheLastFrame) {
  SetCell(5, 6, CellRock);
  PlayAppear(5, 6);
  EXPECT_EQ(headless::Presents(), 15u);
  EXPECT_EQ(Shown(100 + 10, 120 + 10), Pixel565(AppearFrame(14)));
  EXPECT_EQ(Shown(100 + 1, 120 + 1), Pixel565(Ground)) << "the ground of an animation is always the cell";
}

// The display tests link an empty resource table, so the strips load as the
// empty image: an animation then has no frames and must not divide by its width.
TEST_F(BoardPainter, AMissingStripPlaysNoFrames) {
  LoadPlainImage(nullptr, VanishStripId, VanishStrip);
  LoadPlainImage(nullptr, AppearStripId, AppearStrip);
  ASSERT_EQ(VanishStrip.width, 0);
  ASSERT_EQ(AppearStrip.width, 0);

  SetCell(2, 1, CellEmpty);
  const auto before = screen_->backBuffer();
  PlayVanish(2, 1);
  EXPECT_EQ(headless::Presents(), 0u);
  EXPECT_EQ(headless::SleptMilliseconds(), 0u);
  EXPECT_EQ(screen_->backBuffer(), before);

  SetCell(5, 6, CellBlock);
  PlayAppear(5, 6);
  EXPECT_EQ(headless::Presents(), 1u) << "only the block itself is shown";
  EXPECT_EQ(headless::SleptMilliseconds(), 0u);
  EXPECT_EQ(Shown(100 + 10, 120 + 10), Pixel565(Ball));
}

}  // namespace
