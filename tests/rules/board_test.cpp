// The line rule: which runs are lines, how they are removed, and what the
// board painter is told, in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/board.h"
#include "tests/support/board_fixtures.h"
#include "tests/support/recording_painter.h"

namespace {

// The board, LineLimit and the effect flags are globals that tests change and do not put back, so
// each test has to start from a reset.
class LineRule : public ::testing::Test {
 protected:
  void SetUp() override { ResetRules(); }
};

// Builds the notifications a removal is expected to send.
class Expected {
 public:
  // PaintBlock for the set cell, as each line is found.
  Expected& Found(Cell set) {
    calls_.push_back({Paint::Block, set.cx, set.cy, CellBlock});
    return *this;
  }
  // One notification per removed cell, from `first` by `step`; each arrives
  // while the cell still holds its block.
  Expected& Removed(Cell first, Cell step, int count, Paint how = Paint::Vanish) {
    // The count covers the whole run, the set cell included: from (3, 7) by (1, -1), a count of 5
    // gives (3, 7), (4, 6), (5, 5), (6, 4), (7, 3).
    for (int i = 0; i < count; ++i) {
      calls_.push_back({how, first.cx + i * step.cx, first.cy + i * step.cy, CellBlock});
    }
    return *this;
  }
  // Returns a copy because the cases chain on a temporary Expected(), which is gone by the time
  // the list is compared.
  std::vector<PainterCall> calls() const { return calls_; }

 private:
  std::vector<PainterCall> calls_;
};

// A cell's element is cx * 12 + cy, so a coordinate off the board can still give a valid element.
// Testing only the element would let (0, 12) pass as (1, 0).
TEST_F(LineRule, CellIsTestsEachCoordinateAgainstTheBoard) {
  PutBlocks({{0, 0}, {11, 11}, {1, 0}, {0, 11}});
  struct Case {
    int cx, cy, expected;
  };
  const Case cases[] = {
      {0, 0, 1},   {11, 11, 1}, {-1, 0, 0}, {0, -1, 0}, {12, 0, 0}, {0, 12, 0},
      {12, 11, 0}, {11, 12, 0}, {5, 5, 0},
      {0, 12, 0},   // element 12 is (1, 0), which holds a block: no wrap to the next column
      {1, -1, 0},   // element 11 is (0, 11), which holds a block: no wrap to the previous column
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellIs(c.cx, c.cy, CellBlock), c.expected) << "(" << c.cx << ", " << c.cy << ")";
  }
  // The state asked for has to match: an empty cell answers 1 for CellEmpty, and a cell with a
  // block answers 0.
  EXPECT_EQ(CellIs(5, 5, CellEmpty), 1);
  EXPECT_EQ(CellIs(0, 0, CellEmpty), 0);
}

// The run is measured both ways from the given cell, but the record starts at the end that lies in
// the direction passed and steps back from there: (-1, 0) from (5, 4) gives start (3, 4) and step
// (1, 0).
TEST_F(LineRule, MeasureRunFillsTheRunRecordOnlyForALine) {
  PutBlocks({{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}});
  EXPECT_EQ(MeasureRun(5, 4, -1, 0), 6);  // length 5, measure one more
  EXPECT_EQ(RunRecord.startCx, 3);
  EXPECT_EQ(RunRecord.startCy, 4);
  EXPECT_EQ(RunRecord.stepCx, 1);
  EXPECT_EQ(RunRecord.stepCy, 0);

  // The column through the same cell is a single block: no line, and the
  // record still describes the row.
  EXPECT_EQ(MeasureRun(5, 4, 0, -1), 0);
  EXPECT_EQ(RunRecord.startCx, 3);
  EXPECT_EQ(RunRecord.stepCx, 1);

  EXPECT_EQ(LongestRun(5, 4), 6);
  SetCell(7, 4, CellEmpty);
  // Four blocks remain, columns 3 to 6, one short of a line. LongestRun then gives 1, where
  // MeasureRun gives 0 for a direction without a line.
  EXPECT_EQ(LongestRun(5, 4), 1);
}

struct LineCase {
  std::string name;
  std::vector<Cell> blocks;
  std::vector<Cell> rocks;
  // The cell PlaceAndClear fills; it is left out of blocks, so the run is complete only after the
  // call.
  Cell set;
  // Sum of the lengths of the removed lines, 0 for none. A cell shared by two lines counts in
  // both: a row and a column of five crossing at the set cell give 10, though nine cells are
  // emptied.
  int result;
  std::vector<PainterCall> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LineCase's namespace;
// failures then show the case name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// LineRule already brings ::testing::Test, so only the parameter interface is added, and its reset
// runs before each case.
class PlaceAndClearCases : public LineRule, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PlaceAndClearCases, RemovesExactlyTheLinesThroughTheSetCell) {
  const LineCase& c = GetParam();
  PutBlocks(c.blocks);
  PutRocks(c.rocks);

  EXPECT_EQ(PlaceAndClear(CellBlock, c.set.cx, c.set.cy), c.result);
  EXPECT_EQ(PainterCalls(), c.calls);

  // The cells the painter was told to clear end empty; every other cell keeps its state.
  std::array<std::int32_t, BoardCells> expected{};
  for (const Cell& b : c.blocks) expected[static_cast<std::size_t>(b.cx * BoardSide + b.cy)] = CellBlock;
  for (const Cell& r : c.rocks) expected[static_cast<std::size_t>(r.cx * BoardSide + r.cy)] = CellRock;
  // Without a line the new block stays on the board; with one, the set cell goes along with the
  // rest of its run.
  expected[static_cast<std::size_t>(c.set.cx * BoardSide + c.set.cy)] = c.result == 0 ? CellBlock : CellEmpty;
  for (const PainterCall& call : c.calls) {
    // Paint::Block calls announce a line found at the set cell and remove nothing, so only the
    // other calls mark cells as emptied.
    if (call.what != Paint::Block) expected[static_cast<std::size_t>(call.cx * BoardSide + call.cy)] = CellEmpty;
  }
  EXPECT_EQ(Board, expected) << BoardPicture();
}

std::vector<Cell> Row(int cy, std::initializer_list<int> columns) {
  std::vector<Cell> cells;
  for (int cx : columns) cells.push_back({cx, cy});
  return cells;
}

std::vector<Cell> Join(std::initializer_list<std::vector<Cell>> parts) {
  std::vector<Cell> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Five is the shortest line here. Lines are expected in the order row, column, rising diagonal,
// falling diagonal, each removed from its leftmost cell, or its top one in a column. Where lines
// cross, (5, 5) is reported again as CellBlock for each, so removing one line must not hide the
// cell from the next: four lines of five give 20. Case names become test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    LineRule, PlaceAndClearCases,
    ::testing::Values(
        LineCase{"ThreeLeftOneRightIsALine", Row(5, {2, 3, 4, 6}), {}, {5, 5}, 5,
                 Expected().Found({5, 5}).Removed({2, 5}, {1, 0}, 5).calls()},
        LineCase{"FourInARowIsNoLine", Row(5, {3, 4, 6}), {}, {5, 5}, 0, {}},
        LineCase{"SixInARowGoesWhole", Row(3, {0, 1, 3, 4, 5}), {}, {2, 3}, 6,
                 Expected().Found({2, 3}).Removed({0, 3}, {1, 0}, 6).calls()},
        LineCase{"SevenInARowGoesWhole", Row(3, {5, 6, 7, 8, 9, 10}), {}, {11, 3}, 7,
                 Expected().Found({11, 3}).Removed({5, 3}, {1, 0}, 7).calls()},
        LineCase{"ColumnIsRemovedTopToBottom", {{7, 11}, {7, 10}, {7, 8}, {7, 7}}, {}, {7, 9}, 5,
                 Expected().Found({7, 9}).Removed({7, 7}, {0, 1}, 5).calls()},
        LineCase{"RowThenColumn",
                 Join({Row(5, {3, 4, 6, 7}), {{5, 3}, {5, 4}, {5, 6}, {5, 7}}}), {}, {5, 5}, 10,
                 Expected()
                     .Found({5, 5}).Removed({3, 5}, {1, 0}, 5)
                     .Found({5, 5}).Removed({5, 3}, {0, 1}, 5)
                     .calls()},
        LineCase{"AllFourDirectionPairsInTableOrder",
                 Join({Row(5, {3, 4, 6, 7}),
                       {{5, 3}, {5, 4}, {5, 6}, {5, 7}},
                       {{3, 7}, {4, 6}, {6, 4}, {7, 3}},
                       {{3, 3}, {4, 4}, {6, 6}, {7, 7}}}),
                 {}, {5, 5}, 20,
                 Expected()
                     .Found({5, 5}).Removed({3, 5}, {1, 0}, 5)
                     .Found({5, 5}).Removed({5, 3}, {0, 1}, 5)
                     .Found({5, 5}).Removed({3, 7}, {1, -1}, 5)
                     .Found({5, 5}).Removed({3, 3}, {1, 1}, 5)
                     .calls()},
        LineCase{"CornerTouchingBlocksFormAFallingDiagonal", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}, {}, {2, 2}, 5,
                 Expected().Found({2, 2}).Removed({0, 0}, {1, 1}, 5).calls()},
        LineCase{"RisingDiagonalIsRemovedFromItsLowerLeftEnd", {{7, 11}, {8, 10}, {10, 8}, {11, 7}}, {}, {9, 9}, 5,
                 Expected().Found({9, 9}).Removed({7, 11}, {1, -1}, 5).calls()},
        LineCase{"ARockBreaksTheRun", Row(5, {0, 1, 4, 5}), {{2, 5}}, {3, 5}, 0, {}},
        LineCase{"AnEmptyCellBreaksTheRun", Row(5, {0, 1, 2, 5, 6}), {}, {4, 5}, 0, {}},
        // Elements 9 to 13 of the board are consecutive in memory but lie in two columns.
        LineCase{"ColumnsDoNotWrap", {{0, 9}, {0, 10}, {0, 11}, {1, 1}}, {}, {1, 0}, 0, {}},
        LineCase{"RowsEndAtTheBoardEdge", Row(0, {8, 9, 10}), {}, {11, 0}, 0, {}},
        LineCase{"LinesStopAtRocksBesideThem", Row(2, {1, 2, 3, 4}), {{0, 2}, {6, 2}}, {5, 2}, 5,
                 Expected().Found({5, 2}).Removed({1, 2}, {1, 0}, 5).calls()}),
    [](const ::testing::TestParamInfo<LineCase>& testCase) { return testCase.param.name; });

TEST_F(LineRule, WithoutEffectsOrAnimationsRemovedCellsAreRepaintedNotAnimated) {
  struct Case {
    std::uint8_t effects;
    std::int32_t animations;
    Paint how;
  };
  // Paint::Vanish needs both flags set; either one at 0 gives Paint::Cell. The order of the cells
  // and the result of 5 stay the same.
  for (const Case c : {Case{1, 1, Paint::Vanish}, Case{0, 1, Paint::Cell}, Case{1, 0, Paint::Cell},
                       Case{0, 0, Paint::Cell}}) {
    // Needed in each round, as the recorded calls would otherwise pile up and the comparison would
    // see those of earlier rounds.
    ResetRules();
    EffectsOn = c.effects;
    AnimationsOn = c.animations;
    PutBlocks(Row(5, {2, 3, 4, 6}));
    EXPECT_EQ(PlaceAndClear(CellBlock, 5, 5), 5);
    EXPECT_EQ(PainterCalls(), Expected().Found({5, 5}).Removed({2, 5}, {1, 0}, 5, c.how).calls())
        << "EffectsOn " << int{c.effects} << ", AnimationsOn " << c.animations;
  }
}

TEST_F(LineRule, TheLineLimitSetsTheLengthOfALine) {
  PutBlocks(Row(0, {0, 1}));
  LineLimit = 4;
  EXPECT_EQ(PlaceAndClear(CellBlock, 2, 0), 0);  // three in a row
  // The block at (2, 0) stayed after the failed attempt, so this one completes columns 0 to 3.
  EXPECT_EQ(PlaceAndClear(CellBlock, 3, 0), 4);  // four
  LineLimit = 3;
  PutBlocks(Row(0, {5, 6}));
  EXPECT_EQ(PlaceAndClear(CellBlock, 7, 0), 3);
  // A longest run of 0 means that no block is left, so both lines went completely.
  EXPECT_EQ(LongestStraightRun(), 0) << BoardPicture();
}

// Here a result of 0 leaves the cell empty, whereas with a usual limit 0 means that the block was
// set and made no line. The result alone does not tell the two apart.
TEST_F(LineRule, ALineLimitOfOneOrLessSetsNothing) {
  for (const std::int32_t limit : {1, 0, -3}) {
    ResetRules();
    LineLimit = limit;
    EXPECT_EQ(PlaceAndClear(CellBlock, 4, 4), 0);
    EXPECT_EQ(CellAt(4, 4), CellEmpty);
    EXPECT_TRUE(PainterCalls().empty());
  }
}

}  // namespace
