// The track test and the largest group, on hand-made boards and against a
// breadth-first search on many random ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/track.h"
#include "tests/support/board_fixtures.h"
#include "tests/support/recording_painter.h"

namespace {

struct TrackCase {
  std::string name;
  std::vector<Cell> blocks;
  std::vector<Cell> rocks;
  int trackComplete;
  int largestGroup;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class TrackCases : public ::testing::TestWithParam<TrackCase> {
 protected:
  void SetUp() override { ResetRules(); }
};

TEST_P(TrackCases, FindsTheGroupsAndLeavesTheBoardAsItWas) {
  const TrackCase& c = GetParam();
  PutBlocks(c.blocks);
  PutRocks(c.rocks);
  const auto before = Board;

  EXPECT_EQ(TrackComplete(), c.trackComplete) << BoardPicture();
  EXPECT_EQ(Board, before) << BoardPicture();
  EXPECT_EQ(LargestGroup(), c.largestGroup) << BoardPicture();
  EXPECT_EQ(Board, before) << BoardPicture();
  EXPECT_TRUE(PainterCalls().empty());
}

// Reached partly upward and to the left of blocks marked before, so its marks
// must travel against the sweep order over several sweeps.
const std::vector<Cell> WindingTrack = {
    {11, 11}, {11, 10}, {10, 10}, {9, 10}, {9, 9},  {9, 8},  {10, 8}, {11, 8}, {11, 7}, {11, 6}, {10, 6},
    {9, 6},   {8, 6},   {7, 6},   {7, 7},  {7, 8},  {7, 9},  {7, 10}, {7, 11}, {6, 11}, {5, 11}};

// A spiral whose seed, its first block in column order, sits at its centre end.
const std::vector<Cell> Spiral = {
    {4, 4}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {2, 5}, {2, 4},
    {2, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {8, 3}, {8, 4}};

std::vector<Cell> WithLoneBlock(std::vector<Cell> cells, Cell lone) {
  cells.push_back(lone);
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Track, TrackCases,
    ::testing::Values(
        TrackCase{"EmptyBoard", {}, {}, 1, 0},
        TrackCase{"OnlyRocks", {}, {{0, 0}, {5, 7}, {11, 11}}, 1, 0},
        TrackCase{"SingleBlock", {{6, 3}}, {}, 1, 1},
        TrackCase{"CornerTouchIsNoJoin", {{0, 0}, {1, 1}}, {}, 0, 1},
        TrackCase{"ElbowAndALoneBlock", {{0, 0}, {1, 0}, {1, 1}, {5, 5}}, {}, 0, 3},
        TrackCase{"ElbowAlone", {{0, 0}, {1, 0}, {1, 1}}, {}, 1, 3},
        TrackCase{"WindingTrack", WindingTrack, {}, 1, 21},
        TrackCase{"WindingTrackAndALoneBlock", WithLoneBlock(WindingTrack, {0, 0}), {}, 0, 21},
        TrackCase{"Spiral", Spiral, {}, 1, 21},
        TrackCase{"RockSplitsARow", {{3, 3}, {5, 3}}, {{4, 3}}, 0, 1},
        TrackCase{"ColumnsDoNotWrap", {{0, 11}, {1, 0}}, {}, 0, 1},
        TrackCase{"LargestIsNotTheFirstGroup", {{0, 0}, {0, 1}, {4, 4}, {4, 5}, {5, 5}, {5, 6}}, {}, 0, 4},
        TrackCase{"LargestIsNotTheLastGroup", {{0, 0}, {0, 1}, {0, 2}, {9, 9}, {9, 10}}, {}, 0, 3}),
    [](const ::testing::TestParamInfo<TrackCase>& testCase) { return testCase.param.name; });

TEST(TrackProperty, AgreesWithBreadthFirstSearchOnRandomBoards) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 3000; ++round) {
    ResetRules();
    // From sparse to nearly full, so that both many small groups and a few
    // sprawling ones are common.
    const double blockChance = 0.15 + 0.8 * (round % 20) / 20.0;
    FillRandomly(random, blockChance, 0.1 * (round % 3));
    const auto before = Board;
    const std::vector<int> sizes = GroupSizes();
    const int largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());

    ASSERT_EQ(TrackComplete(), sizes.size() <= 1 ? 1 : 0) << BoardPicture();
    ASSERT_EQ(Board, before) << BoardPicture();
    ASSERT_EQ(LargestGroup(), largest) << BoardPicture();
    ASSERT_EQ(Board, before) << BoardPicture();
  }
}

}  // namespace
