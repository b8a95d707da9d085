// tolvane-replay-fuzz: plays random scripts through the whole game on the
// headless backend (start-up, message loop, window procedure) and checks the
// game's invariants each time it waits for input. Run it under the sanitizers
// (the asan preset): a crash, a sanitizer report or a broken invariant fails.
//
//   tolvane-replay-fuzz [--seconds S] [--seed N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/common/draw_feed.h"
#include "rules/board.h"
#include "rules/game.h"
#include "rules/level.h"
#include "display/drawing.h"
#include "display/message_panel.h"
#include "tests/support/board_fixtures.h"
#include "tools/replay/counter_reader.h"
#include "tools/replay/runner.h"

namespace {

using replay::Event;
using replay::EventKind;

// The script being played, for the report of a failure.
std::vector<Event> script;
std::uint32_t scriptSeed = 0;
std::uint64_t checks = 0;
std::uint64_t gamesLost = 0;        // checks that found a lost game waiting to be closed
std::uint64_t levelsCompleted = 0;  // checks that found a completed level waiting

const char* KindName(EventKind kind) {
  switch (kind) {
    case EventKind::Down: return "down";
    case EventKind::Up: return "up";
    case EventKind::Tap: return "tap";
    case EventKind::KillFocus: return "killfocus";
    case EventKind::Restore: return "restore";
    case EventKind::Close: return "close";
  }
  return "?";
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "tolvane-replay-fuzz: %s\nseed %u, script:\n", what.c_str(), scriptSeed);
  for (const Event& event : script) {
    if (event.kind == EventKind::Down || event.kind == EventKind::Up || event.kind == EventKind::Tap) {
      std::fprintf(stderr, "%s %d %d\n", KindName(event.kind), event.x, event.y);
    } else {
      std::fprintf(stderr, "%s\n", KindName(event.kind));
    }
  }
  std::abort();
}

// What a counter shows for a value: nothing for 0, else up to four digits.
std::string CounterText(std::int32_t value) { return value == 0 ? "" : std::to_string(value).substr(0, 4); }

// The invariants, whenever the game waits for input.
void CheckInvariants() {
  ++checks;
  for (const std::int32_t cell : Board) {
    if (cell != CellEmpty && cell != CellBlock && cell != CellRock) Fail("a cell holds " + std::to_string(cell));
  }
  if (LongestStraightRun() >= LineLimit) Fail("a straight run of five or more blocks stands on the board");
  gamesLost += GameOverPending ? 1 : 0;
  levelsCompleted += NextLevelPending ? 1 : 0;

  const bool settled = GameRunning && !PanelOpen && !GameOverPending && !NextLevelPending && !StopPending &&
                       !ExitPending;
  if (!settled) return;
  const std::vector<int> groups = GroupSizes();
  const int largest = groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end());
  if (Score != ScoreBase + largest) {
    Fail("Score " + std::to_string(Score) + " is not ScoreBase " + std::to_string(ScoreBase) +
         " plus the largest group " + std::to_string(largest));
  }
  const std::string level = replay::ReadCounter(replay::CurrentFrame(), LevelCounterLeft);
  const std::string score = replay::ReadCounter(replay::CurrentFrame(), ScoreCounterLeft);
  if (level != CounterText(Level)) Fail("the Level counter shows '" + level + "' for " + std::to_string(Level));
  if (score != CounterText(Score)) Fail("the Score counter shows '" + score + "' for " + std::to_string(Score));
}

// Points worth hitting: the board, the buttons, and the panels' answers.
struct Target {
  int left, top, right, bottom;  // right and bottom excluded
  int weight;
};

constexpr Target Targets[] = {
    {0, 0, 240, 240, 50},      // the board
    {5, 245, 105, 269, 8},     // Start/Stop
    {5, 270, 105, 294, 3},     // Help
    {5, 295, 105, 319, 3},     // About
    {182, 295, 206, 319, 2},   // Minimise
    {211, 295, 235, 319, 3},   // Close
    {34, 191, 103, 215, 6},    // Yes
    {142, 191, 211, 215, 6},   // No
    {79, 200, 146, 225, 6},    // game over: OK
    {83, 194, 149, 215, 6},    // next level: OK
    {180, 220, 230, 240, 4},   // help and about: close
    {0, 0, 240, 320, 4},       // anywhere
};

Event RandomEvent(std::mt19937& random) {
  std::uniform_int_distribution<int> roll(0, 99);
  Event event;
  const int kind = roll(random);
  if (kind < 4) {
    event.kind = EventKind::KillFocus;
  } else if (kind < 8) {
    event.kind = EventKind::Restore;
  } else if (kind < 9) {
    event.kind = EventKind::Close;
  } else {
    event.kind = kind < 13 ? EventKind::Down : kind < 17 ? EventKind::Up : EventKind::Tap;
    int total = 0;
    for (const Target& t : Targets) total += t.weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    const Target* target = Targets;
    while (pick >= target->weight) pick -= (target++)->weight;
    event.x = std::uniform_int_distribution<int>(target->left, target->right - 1)(random);
    event.y = std::uniform_int_distribution<int>(target->top, target->bottom - 1)(random);
  }
  return event;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  std::uint32_t seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    } else if (option == "--seed") {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: tolvane-replay-fuzz [--seconds S] [--seed N]\n");
      return 2;
    }
  }

  std::mt19937 random(seed);
  std::uint64_t scripts = 0, events = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  while (elapsed() < seconds) {
    replay::ResetAll();
    scriptSeed = static_cast<std::uint32_t>(random());
    // A third of the games start from a level with a single block, so that
    // completed levels and the score carried between them come up often.
    if (random() % 3 == 0) {
      std::vector<int> draws(144, 0);
      draws[random() % 144] = 30000;
      crt::FeedDraws(draws);
    }
    script.clear();
    const int length = std::uniform_int_distribution<int>(5, 120)(random);
    script.push_back({EventKind::Tap, 50, 250, 0});  // most runs are games
    for (int i = 0; i < length; ++i) script.push_back(RandomEvent(random));

    const replay::Outcome outcome = replay::Run(scriptSeed, script, CheckInvariants);
    if (!outcome.closed) CheckInvariants();
    if (outcome.closed && outcome.exitCode != 0) Fail("the program ended with a code other than 0");
    ++scripts;
    events += script.size();
  }
  const double took = elapsed();
  std::printf(
      "tolvane-replay-fuzz: seed %u: %llu scripts, %llu events, %llu checks (%llu with a lost game, %llu with a "
      "completed level) in %.1f s: %.0f events/s\n",
      seed, static_cast<unsigned long long>(scripts), static_cast<unsigned long long>(events),
      static_cast<unsigned long long>(checks), static_cast<unsigned long long>(gamesLost),
      static_cast<unsigned long long>(levelsCompleted), took, static_cast<double>(events) / took);
  return 0;
}
