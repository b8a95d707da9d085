// The watch's state for every backend: which keys do what, the pace and the
// order of what it delivers, the hand-over, the title, and reading a run from
// a record, a file holding a link, or a link.
#include "platform/common/run_watch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using run_link::Event;
using run_link::Kind;
using run_watch::Key;
using run_watch::Next;
using run_watch::Step;
using run_watch::Watch;

using K = Step::Kind;

run_link::Run SampleRun() {
  run_link::Run run;
  run.seed = 7;
  run.events = {{Kind::Tap, 50, 250}, {Kind::Down, 30, 30}, {Kind::Up, 31, 30},
                {Kind::KillFocus},     {Kind::Restore},       {Kind::Close}};
  return run;
}

// Drives a watch as a backend does: whenever it says to wait, the clock moves
// on by that much; every step is written down.
struct Driver {
  Watch watch{SampleRun()};
  std::uint64_t now = 1000;
  std::vector<Step> delivered;

  // Asks until the watch waits for a key (or hands over); at most `limit` steps.
  void RunUntilStill(int limit = 100) {
    for (int i = 0; i < limit; ++i) {
      const Next next = watch.Idle(now);
      if (next.step) {
        delivered.push_back(*next.step);
      } else if (next.waitMs) {
        now += *next.waitMs;
      } else {
        return;
      }
    }
  }

  // One ask at the current time.
  Next Ask() {
    const Next next = watch.Idle(now);
    if (next.step) delivered.push_back(*next.step);
    return next;
  }
};

TEST(RunWatchKeys, VirtualKeysOfTheWatch) {
  struct Case {
    unsigned virtualKey;
    Key key;
  };
  const Case cases[] = {
      {0x20, Key::Pause},  {0x27, Key::Step},   {0xBB, Key::Faster}, {0x6B, Key::Faster}, {0xBD, Key::Slower},
      {0x6D, Key::Slower}, {0x0D, Key::HandOver}, {0x25, Key::None}, {'A', Key::None},    {0x1B, Key::None},
  };
  for (const Case& c : cases) EXPECT_EQ(run_watch::KeyFor(c.virtualKey), c.key) << std::hex << c.virtualKey;
}

TEST(RunWatch, PlaysEveryEventInOrderATapAsItsDownThenItsUp) {
  Driver d;
  d.RunUntilStill();
  const std::vector<Step> expected = {{K::Down, 50, 250}, {K::Up, 50, 250}, {K::Down, 30, 30}, {K::Up, 31, 30},
                                      {K::KillFocus},     {K::Restore},     {K::Close}};
  EXPECT_EQ(d.delivered, expected);
  EXPECT_TRUE(d.watch.Ended());
  EXPECT_EQ(d.watch.Position(), 6u);
  EXPECT_TRUE(d.watch.Watching()) << "the end of the run is not a hand-over";
}

TEST(RunWatch, PacesEachStepFromWhenTheProgramWasIdleAtTheChosenSpeed) {
  struct Case {
    int presses;  // + when positive, - when negative
    std::uint64_t gesture, hold;
  };
  const Case cases[] = {
      {0, run_watch::GestureMs, run_watch::HoldMs},          {1, run_watch::GestureMs / 2, run_watch::HoldMs / 2},
      {2, run_watch::GestureMs / 4, run_watch::HoldMs / 4},  {3, 0, 0},
      {9, 0, 0},                                              {-1, run_watch::GestureMs * 2, run_watch::HoldMs * 2},
      {-2, run_watch::GestureMs * 4, run_watch::HoldMs * 4}, {-9, run_watch::GestureMs * 4, run_watch::HoldMs * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses);
    Driver d;
    for (int i = 0; i < (c.presses < 0 ? -c.presses : c.presses); ++i) d.watch.Press(c.presses < 0 ? Key::Slower : Key::Faster);
    Next next = d.Ask();
    if (c.gesture > 0) {
      ASSERT_EQ(next.waitMs, c.gesture) << "the tap waits its pause from the first idle";
      d.now += c.gesture - 1;
      EXPECT_EQ(d.Ask().waitMs, 1u) << "asked early, the rest of the pause";
      d.now += 1;
      next = d.Ask();
    }
    ASSERT_EQ(next.step, (Step{K::Down, 50, 250}));
    d.now += 5000;  // the program takes long over the down: the up's pause counts from its end
    next = d.Ask();
    if (c.hold > 0) {
      EXPECT_EQ(next.waitMs, c.hold);
      d.now += c.hold;
      next = d.Ask();
    }
    EXPECT_EQ(next.step, (Step{K::Up, 50, 250}));
  }
}

TEST(RunWatch, ThePauseKeyHoldsBetweenEventsAndTheStepKeyPlaysOneEventAtOnce) {
  Driver d;
  d.watch.Press(Key::Pause);
  EXPECT_TRUE(d.watch.Paused());
  Next next = d.Ask();
  EXPECT_FALSE(next.step || next.waitMs) << "paused: waits for a key, with no timer";

  d.watch.Press(Key::Step);
  d.RunUntilStill();
  EXPECT_EQ(d.delivered, (std::vector<Step>{{K::Down, 50, 250}, {K::Up, 50, 250}})) << "a tap is one step";
  EXPECT_EQ(d.watch.Position(), 1u);
  EXPECT_EQ(d.now, 1000u) << "a step does not wait";

  d.watch.Press(Key::Step);
  d.RunUntilStill();
  EXPECT_EQ(d.watch.Position(), 2u) << "a recorded down is an event of its own";
  EXPECT_EQ(d.delivered.back(), (Step{K::Down, 30, 30}));

  d.watch.Press(Key::Pause);  // play on: one whole pause from now
  EXPECT_FALSE(d.watch.Paused());
  next = d.Ask();
  EXPECT_EQ(next.waitMs, run_watch::HoldMs);
}

TEST(RunWatch, StepWhilePlayingPausesAfterTheEvent) {
  Driver d;
  d.watch.Press(Key::Step);
  d.RunUntilStill();
  EXPECT_TRUE(d.watch.Paused());
  EXPECT_EQ(d.watch.Position(), 1u);
}

TEST(RunWatch, APauseOrAHandOverPressedHalfwayThroughATapWaitsForItsUp) {
  for (const Key key : {Key::Pause, Key::HandOver}) {
    Driver d;
    d.watch.Press(Key::Faster);
    d.watch.Press(Key::Faster);
    d.watch.Press(Key::Faster);  // fastest: no pauses to wait out
    ASSERT_EQ(d.Ask().step, (Step{K::Down, 50, 250}));
    d.watch.Press(key);
    EXPECT_EQ(d.Ask().step, (Step{K::Up, 50, 250})) << "the program is never left holding the pen";
    EXPECT_EQ(d.watch.Position(), 1u);
    const Next next = d.Ask();
    EXPECT_FALSE(next.step.has_value());
    EXPECT_EQ(next.handOver, key == Key::HandOver);
    EXPECT_EQ(d.watch.Watching(), key != Key::HandOver);
  }
}

TEST(RunWatch, AfterTheHandOverNothingMoreIsDeliveredAndKeysAreTheGames) {
  Driver d;
  d.watch.Press(Key::Step);
  d.RunUntilStill();
  d.watch.Press(Key::HandOver);
  EXPECT_TRUE(d.Ask().handOver);
  EXPECT_FALSE(d.watch.Watching());
  d.watch.Press(Key::Step);
  const Next next = d.Ask();
  EXPECT_FALSE(next.step || next.waitMs || next.handOver);
  EXPECT_EQ(d.delivered.size(), 2u);
  EXPECT_EQ(d.watch.Title("Tolvane", false), "Tolvane");
}

TEST(RunWatch, HeldKeysRepeatOnlyWhereRepeatingMeansSomething) {
  Driver d;
  d.watch.Press(Key::Pause);
  d.watch.Press(Key::Pause, true);
  EXPECT_TRUE(d.watch.Paused()) << "a held Space pauses once";
  d.watch.Press(Key::HandOver, true);
  d.RunUntilStill();
  EXPECT_TRUE(d.watch.Watching()) << "a repeat of Enter held since before the watch hands nothing over";
  d.watch.Press(Key::Faster, true);
  d.watch.Press(Key::Faster, true);
  EXPECT_EQ(d.watch.Speed(), run_watch::NormalSpeed + 2);
}

TEST(RunWatch, AnEndedRunWaitsForTheHandOver) {
  Driver d;
  d.watch.Press(Key::Faster);
  d.watch.Press(Key::Faster);
  d.watch.Press(Key::Faster);
  d.RunUntilStill();
  ASSERT_TRUE(d.watch.Ended());
  d.watch.Press(Key::Step);
  d.watch.Press(Key::Pause);
  EXPECT_FALSE(d.watch.Paused()) << "nothing to pause at the end";
  EXPECT_FALSE(d.Ask().step);
  d.watch.Press(Key::HandOver);
  EXPECT_TRUE(d.Ask().handOver);
}

TEST(RunWatch, AnEmptyRunHasEndedFromTheStart) {
  Watch watch{run_link::Run{3, {}}};
  EXPECT_TRUE(watch.Ended());
  EXPECT_EQ(watch.Title("Tolvane", false), "Tolvane: replay 0/0, ended");
  const Next next = watch.Idle(0);
  EXPECT_FALSE(next.step || next.waitMs || next.handOver);
}

TEST(RunWatch, NoRunMeansNothingIsWatched) {
  Watch watch;
  EXPECT_FALSE(watch.Watching());
  const Next next = watch.Idle(0);
  EXPECT_FALSE(next.step || next.waitMs || next.handOver);
  EXPECT_EQ(watch.Title("Tolvane", true), "Tolvane");
}

TEST(RunWatch, TheTitleSaysItIsAReplayAndWhereItStands) {
  struct Case {
    std::vector<Key> keys;
    int steps;  // Right presses played out before the title is read
    bool gameHidden;
    const char* title;
  };
  const Case cases[] = {
      {{}, 0, false, "Tolvane: replay 0/6"},
      {{Key::Pause}, 0, false, "Tolvane: replay 0/6, paused"},
      {{}, 3, false, "Tolvane: replay 3/6, paused"},
      {{Key::Faster}, 0, false, "Tolvane: replay 0/6, 2x"},
      {{Key::Faster, Key::Faster, Key::Faster}, 0, false, "Tolvane: replay 0/6, fastest"},
      {{Key::Slower, Key::Slower, Key::Pause}, 0, false, "Tolvane: replay 0/6, paused, 1/4x"},
      {{Key::Slower}, 4, true, "Tolvane: replay 4/6, paused, 1/2x, minimised"},
      {{}, 6, false, "Tolvane: replay 6/6, ended"},
  };
  for (const Case& c : cases) {
    Driver d;
    for (const Key key : c.keys) d.watch.Press(key);
    for (int i = 0; i < c.steps; ++i) {
      d.watch.Press(Key::Step);
      d.RunUntilStill();
    }
    EXPECT_EQ(d.watch.Title("Tolvane", c.gameHidden), c.title);
  }
  EXPECT_EQ(std::string("Tolvane: replay 0/6").rfind(std::string("Tolvane") + std::string(run_watch::TitleMark), 0), 0u)
      << "every watching title starts with the game's title and the mark a second start looks for";
}

// --- Reading a run ---------------------------------------------------------

class RunWatchReading : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("run-watch-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(RunWatchReading, ARecordALinkAndAFileHoldingALinkGiveTheSameRun) {
  const run_link::Run run = SampleRun();
  const std::string record = Write("run.txt", run_link::ToRecordText(run));
  const std::string link = run_link::MakeLink(run, "https://tolvane.example/play/");
  const std::string linkFile = Write("link.txt", "\n  " + link + "\r\n");

  for (const std::string& argument : {record, link, run_link::MakeLink(run), linkFile}) {
    const run_link::Reading reading = run_watch::ReadRun(argument);
    ASSERT_TRUE(reading.run.has_value()) << argument << ": " << reading.reason;
    EXPECT_EQ(*reading.run, run) << argument;
  }
}

TEST_F(RunWatchReading, WhatCannotBeWatchedIsNamedInOneLine) {
  const std::string bad = Write("bad.txt", "# seed 4\ntap 10 10\nwiggle 3 4\n");
  const std::string offPicture = Write("off.txt", "# seed 4\ntap 240 10\n");
  std::string link = run_link::MakeLink(SampleRun());
  const std::string cut = link.substr(0, link.size() - 5);
  struct Case {
    std::string argument;
    std::string startsWith;
  };
  const Case cases[] = {
      {bad, bad + ": "},
      {offPicture, offPicture + ": "},
      {(folder_ / "missing.txt").string(), (folder_ / "missing.txt").string() + ": "},
      {folder_.string(), folder_.string() + ": a folder"},
      {cut, "the link: "},
      {"#run=", "the link: "},
  };
  for (const Case& c : cases) {
    const run_link::Reading reading = run_watch::ReadRun(c.argument);
    EXPECT_FALSE(reading.run.has_value()) << c.argument;
    EXPECT_EQ(reading.reason.rfind(c.startsWith, 0), 0u) << c.argument << " gave: " << reading.reason;
    EXPECT_EQ(reading.reason.find('\n'), std::string::npos) << reading.reason;
    EXPECT_GT(reading.reason.size(), c.startsWith.size()) << "and says why: " << reading.reason;
  }
}

}  // namespace
