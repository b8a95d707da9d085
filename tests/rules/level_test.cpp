// Level generation, driven by chosen draws and by the real generator.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/common/draw_feed.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "rules/level.h"
#include "tests/support/board_fixtures.h"
#include "tests/support/recording_painter.h"

namespace {

class LevelGeneration : public ::testing::Test {
 protected:
  void SetUp() override { ResetRules(); }
};

// The 144 seeding draws, one per cell in column order, from a rule per cell.
std::vector<int> SeedingDraws(const std::function<int(int cx, int cy)>& drawFor) {
  std::vector<int> draws;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) draws.push_back(drawFor(cx, cy));
  }
  return draws;
}

std::vector<int> NoSeeding() {
  return SeedingDraws([](int, int) { return 0; });
}

// Level n's draws: the rock draws, then the seeding draws.
void FeedLevel(std::initializer_list<int> rockDraws, const std::vector<int>& seeding) {
  crt::FeedDraws(rockDraws);
  crt::FeedDraws(seeding);
}

std::vector<Cell> CellsHolding(std::int32_t state) {
  std::vector<Cell> cells;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      if (CellAt(cx, cy) == state) cells.push_back({cx, cy});
    }
  }
  return cells;
}

TEST_F(LevelGeneration, LevelOneSeedsEveryEmptyCellWhoseDrawIsHigh) {
  // A sparse lattice of high draws, too far apart to form any line.
  FeedLevel({}, SeedingDraws([](int cx, int cy) { return cx % 3 == 0 && cy % 2 == 0 ? 32767 : 21844; }));
  PutBlocks({{1, 1}, {4, 5}});  // an earlier game's blocks are cleared first

  GenerateLevel();

  EXPECT_EQ(crt::DrawsTaken(), 144u);
  EXPECT_EQ(crt::FedDrawsLeft(), 0u);
  EXPECT_TRUE(CellsHolding(CellRock).empty());
  const std::vector<Cell> blocks = CellsHolding(CellBlock);
  ASSERT_EQ(blocks.size(), 4u * 6u) << BoardPicture();
  for (const Cell& b : blocks) EXPECT_TRUE(b.cx % 3 == 0 && b.cy % 2 == 0) << b.cx << ", " << b.cy;
}

TEST_F(LevelGeneration, TheSeedingThresholdLiesBetween21844And21845) {
  FeedLevel({}, SeedingDraws([](int cx, int cy) {
              if (cx != 6) return 0;
              return cy == 0 ? 21844 : cy == 2 ? 21845 : cy == 4 ? 32767 : cy == 6 ? 10000 : 0;
            }));
  GenerateLevel();
  EXPECT_EQ(CellsHolding(CellBlock), (std::vector<Cell>{{6, 2}, {6, 4}})) << BoardPicture();
}

TEST_F(LevelGeneration, RocksTakeAColumnDrawThenARowDraw) {
  Level = 3;
  FeedLevel({0, 0, 16384, 32766}, NoSeeding());
  GenerateLevel();
  EXPECT_EQ(CellsHolding(CellRock), (std::vector<Cell>{{0, 0}, {6, 11}})) << BoardPicture();
  EXPECT_EQ(crt::DrawsTaken(), 2u * 2u + 144u);
  EXPECT_EQ(crt::FedDrawsLeft(), 0u);
}

TEST_F(LevelGeneration, TwoRocksMayFallOnOneCell) {
  Level = 3;
  FeedLevel({32766, 32766, 32766, 32766}, NoSeeding());
  GenerateLevel();
  EXPECT_EQ(CellsHolding(CellRock), (std::vector<Cell>{{11, 11}}));
}

TEST_F(LevelGeneration, EveryRockDrawLandsOnTheBoard) {
  // (12 * draw) div 32767, except that the largest draw is held on the last line.
  struct Case {
    int draw, line;
  };
  for (const Case c : {Case{0, 0}, Case{2730, 0}, Case{2731, 1}, Case{16384, 6}, Case{30036, 10},
                       Case{30037, 11}, Case{32766, 11}, Case{32767, 11}}) {
    ResetRules();
    Level = 3;
    FeedLevel({c.draw, 0, 0, c.draw}, NoSeeding());
    GenerateLevel();
    const std::vector<Cell> rocks =
        c.line == 0 ? std::vector<Cell>{{0, 0}} : std::vector<Cell>{{0, c.line}, {c.line, 0}};
    EXPECT_EQ(CellsHolding(CellRock), rocks)
        << "draw " << c.draw << BoardPicture();
  }
}

TEST_F(LevelGeneration, EachCellTakesItsDrawEvenWhenItHoldsARock) {
  Level = 2;
  // The rock lands on (0, 0), the first cell seeded; its high draw is spent
  // on it, so only the next cell receives a block.
  FeedLevel({0, 0}, SeedingDraws([](int cx, int cy) { return cx == 0 && cy < 2 ? 30000 : 0; }));
  GenerateLevel();
  EXPECT_EQ(CellsHolding(CellRock), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(CellsHolding(CellBlock), (std::vector<Cell>{{0, 1}})) << BoardPicture();
  EXPECT_EQ(crt::DrawsTaken(), 2u + 144u);
}

TEST_F(LevelGeneration, ASeededLineIsRemovedSilentlyAndLaterCellsAreStillSeeded) {
  // Column 0 rows 0 to 5 draw high: the fifth block completes a column line,
  // which goes, and row 5 is seeded afterwards.
  FeedLevel({}, SeedingDraws([](int cx, int cy) { return cx == 0 && cy <= 5 ? 30000 : 0; }));
  EffectsOn = 0;
  GenerateLevel();

  EXPECT_EQ(CellsHolding(CellBlock), (std::vector<Cell>{{0, 5}})) << BoardPicture();
  EXPECT_EQ(EffectsOn, 1);
  // The removal repaints instead of animating; then the board is repainted whole.
  const std::vector<PainterCall>& calls = PainterCalls();
  ASSERT_EQ(calls.size(), 1u + 5u + 2u * 144u);
  EXPECT_EQ(calls[0], (PainterCall{Paint::Block, 0, 4, CellBlock}));
  for (int cy = 0; cy < 5; ++cy) EXPECT_EQ(calls[static_cast<std::size_t>(1 + cy)], (PainterCall{Paint::Cell, 0, cy, CellBlock}));
}

TEST_F(LevelGeneration, EndsByRepaintingEveryCellInColumnOrder) {
  Level = 4;
  crt::srand(77);
  GenerateLevel();

  const std::vector<PainterCall>& calls = PainterCalls();
  ASSERT_GE(calls.size(), 2u * BoardCells);
  auto call = calls.end() - 2 * BoardCells;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      // The painter sees each cell's final state.
      EXPECT_EQ(*call++, (PainterCall{Paint::Cell, cx, cy, CellAt(cx, cy)}));
      EXPECT_EQ(*call++, (PainterCall{Paint::Block, cx, cy, CellAt(cx, cy)}));
    }
  }
}

TEST_F(LevelGeneration, EffectsOnIsSetOnlyWhenABlockWasSeeded) {
  for (const std::uint8_t before : {std::uint8_t{0}, std::uint8_t{1}}) {
    ResetRules();
    EffectsOn = before;
    FeedLevel({}, SeedingDraws([](int, int) { return 21844; }));
    GenerateLevel();
    EXPECT_EQ(EffectsOn, before);
    EXPECT_TRUE(CellsHolding(CellBlock).empty());

    ResetRules();
    EffectsOn = before;
    FeedLevel({}, SeedingDraws([](int cx, int cy) { return cx == 11 && cy == 11 ? 21845 : 0; }));
    GenerateLevel();
    EXPECT_EQ(EffectsOn, 1);
  }
}

TEST_F(LevelGeneration, TakesTwoDrawsPerRockAnd144ForSeeding) {
  struct Case {
    std::int32_t level;
    std::uint64_t draws;
  };
  for (const Case c : {Case{0, 144}, Case{1, 144}, Case{2, 146}, Case{5, 152}, Case{40, 222}}) {
    ResetRules();
    Level = c.level;
    crt::srand(1);
    GenerateLevel();
    EXPECT_EQ(crt::DrawsTaken(), c.draws) << "level " << c.level;
  }
}

TEST(LevelProperty, NoLineSurvivesOnAnyGeneratedBoard) {
  for (std::uint32_t seed = 0; seed < 400; ++seed) {
    for (const std::int32_t level : {1, 2, 7, 30}) {
      ResetRules();
      crt::srand(seed * 7919u);
      Level = level;
      GenerateLevel();
      ASSERT_LT(LongestStraightRun(), LineLimit) << "seed " << seed << ", level " << level << BoardPicture();
      ASSERT_TRUE(CellsHolding(CellMarked).empty());
      ASSERT_LE(CellsHolding(CellRock).size(), static_cast<std::size_t>(level - 1));
    }
  }
}

TEST(LevelProperty, ASeedGivesTheSameLevelEveryTime) {
  ResetRules();
  crt::srand(123456);
  Level = 6;
  GenerateLevel();
  const auto first = Board;

  ResetRules();
  crt::srand(123456);
  Level = 6;
  GenerateLevel();
  EXPECT_EQ(Board, first);
}

}  // namespace
