// The stylus on the control panel and the panels: which taps count, and what
// a press, a release and an answer do.
#include "tests/game/game_fixture.h"

namespace {

using State = replay::State;

// Plays pen and window events through the whole program and checks which of them press buttons,
// raise panels, answer them, hide the window or end the run. One Play is one run from start-up,
// and the State and frame it leaves are read afterwards. A test that plays again calls ResetAll
// first, then lays out level 1 if it needs one, then plays. Tap writes a whole press and release,
// while a bare down line stops halfway, which is how the tests see what each half does.
std::string Tap(const std::string& point) { return "tap " + point + "\n"; }

TEST_F(Game, ButtonEdgesFollowTheRectangleRule) {
  struct Case {
    const char* point;
    bool starts;
  };
  // A rectangle takes in its left and top edges and leaves out its right and bottom ones:
  // Start/Stop answers from (5, 245) to (104, 268).
  for (const Case& c : {Case{"104 268", true}, Case{"105 268", false}, Case{"104 269", false},
                        Case{"5 245", true}, Case{"4 245", false}, Case{"5 244", false}}) {
    replay::ResetAll();
    const State state = Play(Tap(c.point));
    EXPECT_EQ(state.gameRunning, c.starts) << c.point;
    EXPECT_FALSE(state.startStopHeld) << c.point;
  }
}

TEST_F(Game, APressShowsOnlyAtTheNextRefreshAndActsOnRelease) {
  // With no up line the run ends with the pen still down.
  const State held = Play("down 50 280\n");
  EXPECT_TRUE(held.helpHeld);
  EXPECT_FALSE(held.panelOpen) << "nothing happens before the pen is lifted";
  // The pressed image reached the display through the idle refresh.
  EXPECT_EQ(std::vector<std::uint8_t>(headless::DisplayMemory().begin(), headless::DisplayMemory().begin() + 153600),
            std::vector<std::uint8_t>(replay::CurrentFrame(), replay::CurrentFrame() + 153600));
}

TEST_F(Game, APenSlidOffAButtonStillActsOnRelease) {
  // (100, 100) lies on the board, away from the button, so the button held since the pen-down
  // decides and not the place of the release.
  const State state = Play("down 50 280\nup 100 100\n");
  EXPECT_TRUE(state.panelOpen);
  EXPECT_FALSE(state.helpHeld);
}

TEST_F(Game, HelpAndAboutOpenAndCloseLeavingTheScreenAsItWas) {
  for (const char* button : {at::Help, at::About}) {
    replay::ResetAll();
    Play("");
    const std::vector<std::uint8_t> start(replay::CurrentFrame(), replay::CurrentFrame() + 153600);

    replay::ResetAll();
    const State open = Play(Tap(button));
    EXPECT_TRUE(open.panelOpen) << button;

    replay::ResetAll();
    // (200, 240) is one row below the close button, whose bottom edge 240 is left out, so only the
    // last tap closes the panel.
    const State closed = Play(Tap(button) + "tap 200 240\n" + Tap(at::PanelClose));
    EXPECT_FALSE(closed.panelOpen) << button;
    EXPECT_FALSE(closed.answerYes) << "a one-button panel is always answered No";
    EXPECT_EQ(std::vector<std::uint8_t>(replay::CurrentFrame(), replay::CurrentFrame() + 153600), start) << button;
  }
}

TEST_F(Game, TapsWhileAPanelIsOpenOnlyAnswerIt) {
  Play(Tap(at::Help));
  const std::vector<std::uint8_t> withPanel(replay::CurrentFrame(), replay::CurrentFrame() + 153600);

  replay::ResetAll();
  // None of these points lies in the help panel's close button, so the buttons and the board must
  // stay dead while the panel is up.
  const State state = Play(Tap(at::Help) + Tap(at::StartStop) + Tap(CellPoint(1, 1)) + Tap(at::Close) +
                           "tap 200 240\n");
  EXPECT_TRUE(state.panelOpen);
  EXPECT_FALSE(state.gameRunning);
  EXPECT_FALSE(state.startStopHeld);
  EXPECT_FALSE(state.closeHeld);
  EXPECT_EQ(std::vector<std::uint8_t>(replay::CurrentFrame(), replay::CurrentFrame() + 153600), withPanel);
}

TEST_F(Game, TheExitConfirmationAnswersByRectangle) {
  struct Case {
    const char* point;
    bool open, yes;
  };
  // Yes spans columns 34 to 102 and No 142 to 210, so column 120 falls between them and leaves the
  // question open.
  for (const Case& c : {Case{"50 200", false, true}, Case{"150 200", false, false}, Case{"120 200", true, false}}) {
    replay::ResetAll();
    const State state = Play(Tap(at::Close) + "down " + c.point + "\n");
    EXPECT_EQ(state.panelOpen, c.open) << c.point;
    EXPECT_EQ(state.answerYes, c.yes) << c.point;
    EXPECT_TRUE(state.exitPending) << "only the pen-up acts on the answer";
  }
}

// Every answer button of every panel, on both sides of each of its edges: the
// outermost row or column of the button answers, the one just outside does
// not. The OK buttons answer over the whole of their drawn pictures.
TEST_F(Game, EveryAnswerButtonAnswersUpToEachEdgeAndNoFurther) {
  struct AnswerButton {
    const char* name;
    std::vector<Cell> levelOne;  // the blocks of level 1, for the panels that a game raises
    std::string opening;         // the script that opens the panel
    RECT button;
    bool yes;  // the answer a tap on the button gives
  };
  const std::string stop = Tap(at::StartStop) + Tap(at::StartStop);
  // The fifth block at (4, 0) makes a line with the four already beside it.
  const std::string lose = Tap(at::StartStop) + Tap(CellPoint(4, 0));
  // (2, 0) joins all three blocks into one group of four, which completes the level.
  const std::string complete = Tap(at::StartStop) + Tap(CellPoint(2, 0));
  // Two separate groups and no line, so the game simply runs until the second Start/Stop tap
  // raises the question.
  const std::vector<Cell> idle = {{0, 0}, {1, 0}, {5, 5}};
  // The blocks at (9, 9) and (9, 11) don't touch, so two groups remain after the line goes and the
  // game-over panel rises alone.
  const std::vector<Cell> fourInARow = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 9}, {9, 11}};
  const std::vector<Cell> oneShortOfATrack = {{0, 0}, {1, 0}, {3, 0}};
  const AnswerButton buttons[] = {
      {"exit confirmation: Yes", {}, Tap(at::Close), {34, 191, 103, 215}, true},
      {"exit confirmation: No", {}, Tap(at::Close), {142, 191, 211, 215}, false},
      {"stop confirmation: Yes", idle, stop, {34, 191, 103, 215}, true},
      {"stop confirmation: No", idle, stop, {142, 191, 211, 215}, false},
      {"game over: OK", fourInARow, lose, {79, 199, 148, 225}, false},
      {"next level: OK", oneShortOfATrack, complete, {82, 192, 151, 216}, false},
      {"help: close", {}, Tap(at::Help), {180, 220, 230, 240}, false},
      {"about: close", {}, Tap(at::About), {180, 220, 230, 240}, false},
  };
  for (const AnswerButton& b : buttons) {
    // Each point moves along one axis with the other held at the middle, so one edge is tried at a
    // time. For the exit's Yes the middle is (68, 203), and columns 34 and 102 answer while 33 and
    // 103 don't.
    const LONG midX = (b.button.left + b.button.right) / 2;
    const LONG midY = (b.button.top + b.button.bottom) / 2;
    const struct {
      LONG x, y;
      bool answers;
    } points[] = {
        {b.button.left, midY, true},       {b.button.left - 1, midY, false},
        {b.button.right - 1, midY, true},  {b.button.right, midY, false},
        {midX, b.button.top, true},        {midX, b.button.top - 1, false},
        {midX, b.button.bottom - 1, true}, {midX, b.button.bottom, false},
    };
    for (const auto& point : points) {
      replay::ResetAll();
      FeedLevelOne(b.levelOne);
      // The pen-down alone gives the answer, so the run stops before a pen-up can act on it.
      const State state =
          Play(b.opening + "down " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n");
      SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(point.x) + " " + std::to_string(point.y));
      EXPECT_EQ(state.panelOpen, !point.answers);
      EXPECT_EQ(state.answerYes, point.answers && b.yes);
    }
  }
}

TEST_F(Game, ExitAnsweredNoGoesOnAndYesEndsWithExitCodeZero) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State goesOn = Play(Tap(at::StartStop) + Tap(at::Close) + Tap(at::No));
  EXPECT_FALSE(goesOn.outcome.closed);
  EXPECT_TRUE(goesOn.gameRunning);
  EXPECT_FALSE(goesOn.exitPending);

  replay::ResetAll();
  const State ended = Play(Tap(at::StartStop) + Tap(at::Close) + Tap(at::Yes) + Tap(at::Help));
  EXPECT_TRUE(ended.outcome.closed);
  ASSERT_TRUE(ended.outcome.exitCode.has_value());
  EXPECT_EQ(*ended.outcome.exitCode, 0);
  EXPECT_FALSE(ended.displayOpen);
  EXPECT_FALSE(ended.helpHeld) << "events after the end are not delivered";
}

TEST_F(Game, AYesWhosePenUpNeverArrivedClosesOnTheNextClose) {
  // The pen-up after Yes is lost; the next press and release of Close closes
  // the program as soon as the confirmation has slid in.
  const State state = Play(Tap(at::Close) + "down 50 200\n" + Tap(at::Close));
  EXPECT_TRUE(state.outcome.closed);
}

TEST_F(Game, MinimiseHidesAndARestoreGoesOnWhereTheGameStood) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State hidden = Play(Tap(at::StartStop) + Tap(at::Minimize));
  EXPECT_FALSE(hidden.windowShown);
  EXPECT_FALSE(hidden.displayOpen);
  EXPECT_FALSE(hidden.ignoreFocusLoss) << "the focus loss of the hiding cleared it";

  replay::ResetAll();
  // The same layout as in the first run, so the block placed at (2, 0) joins two others and scores
  // 3.
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  const State back = Play(Tap(at::StartStop) + Tap(at::Minimize) + "restore\n" + Tap(CellPoint(2, 0)));
  EXPECT_TRUE(back.windowShown);
  EXPECT_TRUE(back.displayOpen);
  EXPECT_FALSE(back.outcome.closed) << "the second start ended, not the first";
  EXPECT_EQ(back.score, 3) << "the game goes on where it stood";
}

TEST_F(Game, RestoreShowsThePictureOfBeforeTheMinimise) {
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  Play(Tap(at::StartStop));
  // Taken from a run without the minimise, as the picture the restored display must match.
  const std::vector<std::uint8_t> before(replay::CurrentFrame(), replay::CurrentFrame() + 153600);

  replay::ResetAll();
  FeedLevelOne({{0, 0}, {1, 0}, {5, 5}});
  Play(Tap(at::StartStop) + Tap(at::Minimize) + "restore\n");
  // Reads display memory and not the program's own frame, because the restored picture must have
  // been presented again.
  const std::vector<std::uint8_t> shown(headless::DisplayMemory().begin(), headless::DisplayMemory().begin() + 153600);
  EXPECT_EQ(shown, before);
}

TEST_F(Game, FocusLossWithAPanelOpenKeepsThePanelForTheRestore) {
  const State hidden = Play(Tap(at::Help) + "killfocus\n");
  EXPECT_FALSE(hidden.windowShown);
  EXPECT_TRUE(hidden.panelOpen);

  replay::ResetAll();
  const State answered = Play(Tap(at::Help) + "killfocus\nrestore\n" + Tap(at::PanelClose));
  EXPECT_TRUE(answered.windowShown);
  EXPECT_FALSE(answered.panelOpen);
}

TEST_F(Game, ACloseFromOutsideWhileHiddenEndsLikeTheConfirmedExit) {
  const State state = Play(Tap(at::Minimize) + "close\n");
  EXPECT_TRUE(state.outcome.closed);
  ASSERT_TRUE(state.outcome.exitCode.has_value());
  EXPECT_EQ(*state.outcome.exitCode, 0);
  EXPECT_FALSE(state.displayOpen);
}

TEST_F(Game, ASecondStartEndsAtOnceAndBringsTheFirstBack) {
  // The focus loss hides the window; the restore line plays the second start, which asks for the
  // first window to come to the front and leaves that program running.
  const State state = Play("killfocus\nrestore\n");
  EXPECT_TRUE(state.windowShown);
  EXPECT_TRUE(state.displayOpen);
  EXPECT_FALSE(state.outcome.closed);
  EXPECT_NE(headless::ForegroundRequest(), nullptr);
}

}  // namespace
