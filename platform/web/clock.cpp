// The browser backend's clock. The page's clock starts with the page, so the
// tick count is anchored on its first reading instead: that reading is the
// seed of the levels (start-up reads it once, to seed them), so it is the
// address's ?seed=N when there is one, as --seed is for the replay tool, and
// else the time of day. From there it runs with the page's clock.
#include <cmath>
#include <cstdint>

#include "platform/common/sleep_pacing.h"
#include "platform/platform.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace {

bool anchored = false;
double anchorNow = 0;     // the page's clock at the first reading, in milliseconds
bool startChosen = false;
std::uint32_t anchorTicks = 0;  // the tick count given at the first reading

// The tick count's first reading: the address's seed, else the time of day.
// Chosen once, possibly before that reading (the session record names it).
std::uint32_t StartTicks() {
  if (!startChosen) {
    startChosen = true;
    const double seed = tolvane_page_seed();
    const double start = seed >= 0 ? seed : tolvane_page_time();
    anchorTicks = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::fmod(start, 4294967296.0)));
  }
  return anchorTicks;
}

// Keeps the frames of an animation at their pace. A page's timers fire late by
// several milliseconds when the machine is busy, more than a 4 ms frame's two
// lengths; an animation stays on its pace while within 50 ms of it.
constexpr std::uint64_t CatchUpMicroseconds = 50'000;
sleep_pacing::Pacer pacer(CatchUpMicroseconds);

// The page's clock in microseconds: the pacer counts in whole units.
std::uint64_t NowMicroseconds() { return static_cast<std::uint64_t>(tolvane_page_now() * 1000.0); }

}  // namespace

DWORD GetTickCount() {
  const double now = tolvane_page_now();
  if (!anchored) {
    anchored = true;
    anchorNow = now;
    StartTicks();
  }
  // Wraps after about 49.7 days, like the original.
  return anchorTicks + static_cast<std::uint32_t>(static_cast<std::uint64_t>(now - anchorNow));
}

std::uint32_t web::SessionSeed() { return StartTicks(); }

// Waits for the paced deadline of this pause (see sleep_pacing.h), yielding to
// the browser meanwhile. A hidden page does not wait at all: its timers fire a
// second or more late, no one sees the frames, and an animation that waited
// for them would crawl on long after the page came back. An animation that
// was held up that way finds its deadlines passed and is not held again.
// While a run's events are handed to the game, its pauses are skipped as the
// replay tool skips them.
void Sleep(DWORD milliseconds) {
  if (tolvane_page_hidden() != 0 || tolvane_page_fast() != 0) return;  // and the pace is not kept: it starts afresh when shown
  const std::uint64_t now = NowMicroseconds();
  const std::uint64_t deadline = pacer.Deadline(now, std::uint64_t{milliseconds} * 1000);
  if (deadline > now) tolvane_page_sleep(static_cast<double>(deadline - now) / 1000.0);
}
