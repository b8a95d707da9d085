// The pacing of the game's pauses: frames keep their pace however long each
// takes to draw, and a pause after a break is counted from its own start.
#include "platform/common/sleep_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
