// A game played through the whole program: starting, placing blocks, lines,
// levels, stopping and the panels that announce each outcome.
#include <algorithm>

#include "images/catalogue.h"
#include "tests/game/game_fixture.h"

namespace {

using State = replay::State;

// Plays games through the whole program, from the Start tap to the panels that end a level or the
// game, and compares score, counters, flags and board with worked-out values. The first level is
// mostly fed by hand so that its groups and lines are known. Several outcomes are read in stages:
// one run stops while a panel is up, and after a reset a second run repeats the same taps and
// answers it. The score is the banked base plus the largest group on the board.
std::string Tap(const std::string& point) { return "tap " + point + "\n"; }

int Largest(const State& state) {
  // GroupSizes works on the global Board, so the board the run left is copied there first. An
  // empty board has no groups and gives 0.
  Board = state.board;
  const std::vector<int> sizes = GroupSizes();
  return sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
}

TEST_F(Game, StartShowsLevelOneAndItsFirstScore) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State state = Play(Tap(at::StartStop));
  EXPECT_TRUE(state.gameRunning);
  EXPECT_EQ(state.level, 1);
  // (0, 0) and (1, 0) form the largest group, of two.
  EXPECT_EQ(state.score, 2);
  EXPECT_EQ(state.levelCounter, "1");
  EXPECT_EQ(state.scoreCounter, "2");
  EXPECT_FALSE(state.panelOpen);
  EXPECT_FALSE(state.startStopHeld);
  EXPECT_FALSE(state.outcome.closed);
}

TEST_F(Game, AStartOnAnEmptyLevelShowsAnEmptyScore) {
  FeedLevelOne({});
  const State state = Play(Tap(at::StartStop));
  EXPECT_EQ(state.score, 0);
  EXPECT_EQ(state.levelCounter, "1");
  EXPECT_EQ(state.scoreCounter, "");
}

TEST_F(Game, APlacementWithoutALineScoresTheLargestGroup) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State state = Play(Tap(at::StartStop) + Tap(CellPoint(2, 0)));
  // Cells are stored column by column: (2, 0) is at 2 * 12 + 0 = 24.
  EXPECT_EQ(state.board[2 * 12 + 0], CellBlock);
  EXPECT_EQ(state.score, 3);
  EXPECT_EQ(state.scoreCounter, "3");
  EXPECT_FALSE(state.panelOpen);
  // The appear animation played: 15 frames of 20 ms.
  EXPECT_GE(state.sleptMs, 300u);
}

TEST_F(Game, TapsOnOccupiedCellsAndOutsideTheBoardChangeNothing) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State before = Play(Tap(at::StartStop));
  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  // (5, 5) holds a block, and pixel rows 250 and 240 lie below the board, whose last row is 239.
  const State after = Play(Tap(at::StartStop) + Tap(CellPoint(5, 5)) + "tap 150 250\n" + "tap 239 240\n");
  EXPECT_EQ(after.board, before.board);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(after.sleptMs, before.sleptMs) << "no animation, no panel";
}

TEST_F(Game, ATapBeforeAGameStartsPlacesNothing) {
  const State state = Play(Tap(CellPoint(3, 3)));
  EXPECT_EQ(state.board[3 * 12 + 3], CellEmpty);
  EXPECT_FALSE(state.gameRunning);
}

TEST_F(Game, ALineLosesTheGameAndKeepsTheScore) {
  FeedLevelOne({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 9}, {9, 11}});
  const State lost = Play(Tap(at::StartStop) + Tap(CellPoint(4, 0)));
  for (int cx = 0; cx <= 4; ++cx) EXPECT_EQ(lost.board[static_cast<std::size_t>(cx * 12)], CellEmpty);
  EXPECT_TRUE(lost.gameOverPending);
  EXPECT_TRUE(lost.panelOpen);
  EXPECT_FALSE(lost.nextLevelPending);
  // The losing move isn't scored: 4 is the group as it stood before the fifth block.
  EXPECT_EQ(lost.score, 4);
  EXPECT_EQ(lost.scoreCounter, "4");

  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 9}, {9, 11}});
  const State ended = Play(Tap(at::StartStop) + Tap(CellPoint(4, 0)) + Tap(at::GameOverOk));
  EXPECT_FALSE(ended.gameRunning);
  EXPECT_FALSE(ended.panelOpen);
  EXPECT_FALSE(ended.gameOverPending);
  EXPECT_EQ(Largest(ended), 0) << "the board is emptied";
  EXPECT_EQ(ended.levelCounter, "1") << "the counters keep what was reached";
  EXPECT_EQ(ended.scoreCounter, "4");
}

// The line vanishes before the game-over panel rises, so the panel covers
// the board with the line removed and its cells showing the last, blue frame
// of the vanishing; the OK that ends the game draws nothing, so the board
// shows again exactly what lay under the panel.
TEST_F(Game, TheBoardAfterGameOverIsTheBoardUnderThePanel) {
  const std::vector<Cell> level = {{5, 4}, {5, 5}, {5, 6}, {5, 7}, {9, 9}, {9, 11}};
  const std::string start = Tap(at::StartStop);
  const std::string lose = start + Tap(CellPoint(5, 8));
  FeedLevelOne(level);
  // Up to the losing move, the run presents as one whose last event is a
  // pen-down that does nothing; the move then presents each frame of the five
  // cells' vanishing, and the last of them is the screen the panel rises over.
  const State started = Play(start + "down 150 250\n");
  // Frames are square and stacked, so height over width is their number for one cell. The five
  // cells vanish one after another, which makes five times as many presents.
  const std::uint64_t underPanel =
      started.presents + 5 * static_cast<std::uint64_t>(VanishStrip.height / VanishStrip.width);

  replay::ResetAll();
  FeedLevelOne(level);
  // Armed after the reset and before the run whose presents it counts.
  headless::CaptureFrame(underPanel);
  const State ended = Play(lose + Tap(at::GameOverOk));
  ASSERT_FALSE(ended.nextLevelPending);
  ASSERT_FALSE(ended.panelOpen);
  ASSERT_FALSE(ended.gameRunning);
  const std::vector<std::uint8_t> under = headless::CapturedFrame();
  ASSERT_FALSE(under.empty());

  constexpr std::size_t BoardBytes = 240 * 480;  // the top 240 rows
  EXPECT_TRUE(std::equal(under.begin(), under.begin() + BoardBytes, replay::CurrentFrame()))
      << "the board after OK differs from the board under the panel";

  // Under the panel, the five cells of the line all show one same last frame,
  // which is no block.
  const auto cell = [](int cx, int cy) {
    std::vector<std::uint16_t> pixels;
    for (int y = 20 * cy; y < 20 * cy + 20; ++y) {
      for (int x = 20 * cx; x < 20 * cx + 20; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  // Cell (5, 4) is the yardstick for the other four. Of the cells compared after that, (9, 9)
  // still holds a block and (0, 0) never had one.
  for (int cy = 5; cy <= 8; ++cy) EXPECT_EQ(cell(5, cy), cell(5, 4)) << "cell (5, " << cy << ")";
  EXPECT_NE(cell(5, 4), cell(9, 9)) << "a removed cell still shows a block";
  EXPECT_NE(cell(5, 4), cell(0, 0)) << "a removed cell shows the bare ground, not its last frame";
}

TEST_F(Game, ACompletedLevelCarriesItsScoreIntoTheNext) {
  FeedLevelOne({{0, 0}, {1, 0}, {3, 0}});
  const State complete = Play(Tap(at::StartStop) + Tap(CellPoint(2, 0)));
  EXPECT_TRUE(complete.nextLevelPending);
  EXPECT_TRUE(complete.panelOpen);
  // The move joins all the blocks into one group of four, and that score becomes the base for the
  // next level.
  EXPECT_EQ(complete.score, 4);
  EXPECT_EQ(complete.scoreBase, 4);

  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {3, 0}});
  const State next = Play(Tap(at::StartStop) + Tap(CellPoint(2, 0)) + Tap(at::NextLevelOk));
  EXPECT_FALSE(next.panelOpen);
  EXPECT_FALSE(next.nextLevelPending);
  EXPECT_TRUE(next.gameRunning);
  EXPECT_EQ(next.level, 2);
  EXPECT_EQ(next.levelCounter, "2");
  EXPECT_EQ(next.scoreBase, 4);
  // Level 2 isn't fed by the test, so its largest group is measured from the board; the 4 is what
  // level 1 earned.
  EXPECT_EQ(next.score, 4 + Largest(next));
  EXPECT_EQ(next.scoreCounter, std::to_string(next.score));
}

TEST_F(Game, ALineThatLeavesOneGroupRaisesBothPanelsAndOneTapEndsTheGame) {
  // The line will take these four blocks and the fifth, so the board is left empty and counts as a
  // completed level as well as a lost game.
  FeedLevelOne({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  const State both = Play(Tap(at::StartStop) + Tap(CellPoint(4, 0)));
  EXPECT_TRUE(both.gameOverPending);
  EXPECT_TRUE(both.nextLevelPending);
  EXPECT_TRUE(both.panelOpen);
  EXPECT_EQ(both.scoreBase, 4) << "the score before the move is banked";

  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // (100, 200) lies in both OK buttons: next level spans (82, 192) to (150, 215) and game over
  // (79, 199) to (147, 224).
  const State after = Play(Tap(at::StartStop) + Tap(CellPoint(4, 0)) + Tap(at::NextLevelOk));
  EXPECT_FALSE(after.panelOpen);
  EXPECT_FALSE(after.gameOverPending);
  EXPECT_FALSE(after.nextLevelPending);
  EXPECT_FALSE(after.gameRunning) << "the next level was built, then the game ended";
  EXPECT_EQ(after.level, 2);
  EXPECT_EQ(after.levelCounter, "2");
  EXPECT_EQ(Largest(after), 0);
}

TEST_F(Game, StopAnsweredNoGoesOnAndYesStops) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State goesOn = Play(Tap(at::StartStop) + Tap(at::StartStop) + Tap(at::No));
  EXPECT_TRUE(goesOn.gameRunning);
  EXPECT_FALSE(goesOn.stopPending);
  EXPECT_FALSE(goesOn.answerYes);
  EXPECT_FALSE(goesOn.panelOpen);
  EXPECT_EQ(goesOn.board[0], CellBlock);
  EXPECT_EQ(goesOn.scoreCounter, "2");

  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  // The second tap asks, Yes answers, and the tap at (130, 130) then finds no game to place a
  // block in.
  const State stopped = Play(Tap(at::StartStop) + Tap(at::StartStop) + Tap(at::Yes) + Tap(CellPoint(6, 6)));
  EXPECT_FALSE(stopped.gameRunning);
  EXPECT_FALSE(stopped.stopPending);
  EXPECT_FALSE(stopped.answerYes);
  // Stopping clears level, score and counters, unlike a lost game, whose counters keep their last
  // values.
  EXPECT_EQ(stopped.level, 0);
  EXPECT_EQ(stopped.score, 0);
  EXPECT_EQ(stopped.scoreBase, 0);
  EXPECT_EQ(stopped.levelCounter, "");
  EXPECT_EQ(stopped.scoreCounter, "");
  EXPECT_EQ(Largest(stopped), 0) << "the tap on the board placed nothing";
}

TEST_F(Game, TheStopConfirmationOnlyAppearsDuringAGame) {
  const State state = Play(Tap(at::StartStop));
  EXPECT_TRUE(state.gameRunning) << "with no game, Start/Stop starts one without asking";
  EXPECT_FALSE(state.panelOpen);
}

}  // namespace
