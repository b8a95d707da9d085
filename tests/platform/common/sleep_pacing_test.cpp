// The pacing of the game's pauses: frames keep their pace however long each
// takes to draw, and a pause after a break is counted from its own start.
#include "platform/common/sleep_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Pause {
  std::uint64_t now, length, deadline;
};

struct Case {
  const char* name;
  std::vector<Pause> pauses;
};

TEST(SleepPacing, DeadlinesFollowThePreviousPauseWithinAnAnimation) {
  const Case cases[] = {
      {"the first pause counts from now", {{1000, 10, 1010}}},
      {"quick drawing: each frame ends one length after the last", {{1000, 10, 1010}, {1012, 10, 1020}, {1021, 10, 1030}}},
      {"a slow frame is not held again", {{1000, 10, 1010}, {1025, 10, 1025}, {1026, 10, 1035}}},
      {"exactly twice the length after the last deadline is still in step", {{1000, 10, 1010}, {1030, 10, 1030}}},
      {"a longer break starts afresh", {{1000, 10, 1010}, {1031, 10, 1041}}},
      {"a longer pause widens the step", {{1000, 10, 1010}, {1050, 25, 1050}, {1060, 25, 1075}}},
      {"a pause of zero never waits", {{1000, 0, 1000}, {1005, 0, 1005}}},
  };
  for (const Case& c : cases) {
    sleep_pacing::Pacer pacer;
    for (const Pause& p : c.pauses) {
      EXPECT_EQ(pacer.Deadline(p.now, p.length), p.deadline) << c.name << " at " << p.now;
    }
  }
}

TEST(SleepPacing, ACatchUpSpanKeepsLateWakeUpsInStep) {
  const Case cases[] = {
      {"late by more than two lengths, within the span: still in step",
       {{1000, 4, 1004}, {1020, 4, 1020}, {1021, 4, 1024}}},
      {"at the edge of the span: still in step", {{1000, 4, 1004}, {1054, 4, 1054}}},
      {"beyond the span: a new animation", {{1000, 4, 1004}, {1055, 4, 1059}}},
      {"a long pause's own two lengths still count", {{1000, 40, 1040}, {1110, 40, 1110}}},
  };
  for (const Case& c : cases) {
    sleep_pacing::Pacer pacer(50);
    for (const Pause& p : c.pauses) {
      EXPECT_EQ(pacer.Deadline(p.now, p.length), p.deadline) << c.name << " at " << p.now;
    }
  }
}

// A model of the Windows backend's pause (platform/win32/clock.cpp) over a
// clock whose waits end only at the system timer's ticks, as Windows' do: a
// wait ends at the first tick at or after its due time. Windows ticks every
// 15.625 ms by default; a high-resolution waitable timer, or a 1 ms timer
// period, makes that 1 ms or finer. Times in microseconds.
class TickClock {
 public:
  TickClock(std::uint64_t tick, std::uint64_t start) : tick_(tick), now_(start) {}
  std::uint64_t Now() const { return now_; }
  void Work(std::uint64_t length) { now_ += length; }
  void WaitFor(std::uint64_t length) { now_ = (now_ + length + tick_ - 1) / tick_ * tick_; }

 private:
  std::uint64_t tick_, now_;
};

// One animation: for each frame, drawing and showing it, then the paced pause,
// waited for as the backend does (again, should a wait end early). The ratio
// of its wall time to the sum of its pauses.
double SlideRatio(std::uint64_t tick, std::uint64_t pauseMs, int frames, std::uint64_t drawUs) {
  TickClock clock(tick, 1'000'003);  // not on a tick: the slide starts when the player taps
  sleep_pacing::Pacer pacer;          // the desktop pacer: no catch-up span
  const std::uint64_t start = clock.Now();
  for (int frame = 0; frame < frames; ++frame) {
    clock.Work(drawUs);
    const std::uint64_t deadline = pacer.Deadline(clock.Now(), pauseMs * 1000);
    while (clock.Now() < deadline) clock.WaitFor(deadline - clock.Now());
  }
  return static_cast<double>(clock.Now() - start) / (static_cast<double>(pauseMs) * 1000.0 * frames);
}

TEST(SleepPacing, ThePanelsKeepTheirPaceOnAFineTimerAndNotOnWindowsDefaultTick) {
  constexpr std::uint64_t FineTick = 1000;       // a high-resolution timer, or a 1 ms timer period
  constexpr std::uint64_t DefaultTick = 15'625;  // Windows' timer when no program asks for more
  struct Slide {
    const char* slide;
    std::uint64_t pauseMs;
    int frames;
    std::uint64_t tick;
    double atLeast, atMost;  // the ratio of wall time to the sum of the pauses
  };
  // The Help panel is 234 rows high: it rises a row each 6 ms and sinks a row
  // each 4 ms (display/panel.cpp); a block appears or vanishes in 15 frames of
  // 20 ms (display/sprites.cpp).
  const Slide slides[] = {
      {"Help panel rising", 6, 234, FineTick, 1.0, 1.10},
      {"Help panel sinking", 4, 234, FineTick, 1.0, 1.10},
      {"block strip", 20, 15, FineTick, 1.0, 1.10},
      // On the default tick a 6 ms pause and the one after it share a tick, and
      // each 4 ms pause takes a whole one: the fall lasts almost four times its pauses.
      {"Help panel rising", 6, 234, DefaultTick, 1.25, 1.40},
      {"Help panel sinking", 4, 234, DefaultTick, 3.8, 4.0},
      // A pause longer than the tick keeps its pace: each late wake-up is taken
      // back by the next, shorter, wait.
      {"block strip", 20, 15, DefaultTick, 1.0, 1.10},
  };
  for (const std::uint64_t drawUs : {0u, 500u, 3000u}) {
    for (const Slide& c : slides) {
      const double ratio = SlideRatio(c.tick, c.pauseMs, c.frames, drawUs);
      const std::string what = std::string(c.slide) + ", tick " + std::to_string(c.tick) + " us, drawing " +
                               std::to_string(drawUs) + " us: " + std::to_string(ratio);
      EXPECT_GE(ratio, c.atLeast) << what;
      EXPECT_LE(ratio, c.atMost) << what;
    }
  }
}

}  // namespace
