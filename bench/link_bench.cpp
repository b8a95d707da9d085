// Run links over sessions played on the real game: their sizes (the goals: a
// 60-tap level in at most 400 characters of payload, a 1,000-tap session in
// at most 6,000), and the time to make and to read one. The sessions are
// played here by a steady player on the headless backend, recorded as the
// desktop records them (down X Y, then up X Y), with minimises, focus losses
// and restores among the taps; the run prints each size at the end.
//   build/default/bench/link_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "display/message_panel.h"
#include "platform/common/run_link.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "rules/board.h"
#include "rules/game.h"
#include "tools/replay/runner.h"
#include "rules/level.h"

namespace {

using run_link::Event;
using run_link::Kind;

// Where the player taps: the controls, inside their rectangles, and the
// board's cells, 20 pixels square from the top left.
constexpr Event StartStop{Kind::Tap, 50, 250};
constexpr Event Minimize{Kind::Tap, 190, 305};
constexpr Event No{Kind::Tap, 150, 200};
constexpr Event GameOverOk{Kind::Tap, 100, 210};
constexpr Event NextLevelOk{Kind::Tap, 100, 200};
constexpr Event PanelClose{Kind::Tap, 200, 230};
constexpr int CellSize = 20;

// A player who taps anywhere in a free cell that makes no line (as a careful
// player does), answers every panel, and leaves the game for a while now and
// then: by its minimise control, or to another application.
struct Player {
  std::mt19937 random;
  run_link::Run run;
  int tapsLeft = 0;
  int tapsPlayed = 0;
  bool upPending = false;
  Event at;
} player;

void Send(Kind kind, int x = 0, int y = 0) {
  player.run.events.push_back({kind, x, y});
  switch (kind) {
    case Kind::Down:
    case Kind::Up: {
      const UINT message = kind == Kind::Down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      PostMessageW(headless::Window(), message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
      break;
    }
    case Kind::KillFocus: PostMessageW(headless::Window(), WM_KILLFOCUS, 0, 0); break;
    case Kind::Restore: headless::StartProgram(); break;  // a second start asks the first back
    default: break;
  }
}

// Whether a block at (cx, cy) would make a line: the board tried and put back.
bool MakesALine(int cx, int cy) {
  const RunRecordData record = RunRecord;
  SetCell(cx, cy, CellBlock);
  const bool line = LongestRun(cx, cy) != 1;
  SetCell(cx, cy, CellEmpty);
  RunRecord = record;
  return line;
}

Event CellTap() {
  for (int tries = 0; tries < 200; ++tries) {
    const int cx = static_cast<int>(player.random() % BoardSide), cy = static_cast<int>(player.random() % BoardSide);
    if (CellAt(cx, cy) != CellEmpty || (tries < 150 && MakesALine(cx, cy))) continue;
    // Anywhere in the cell but its very edge, as a finger lands.
    const int x = cx * CellSize + 3 + static_cast<int>(player.random() % 15);
    const int y = cy * CellSize + 3 + static_cast<int>(player.random() % 15);
    return {Kind::Tap, x, y};
  }
  return StartStop;  // a full board: stop the game
}

Event NextTap() {
  if (GameOverPending) return GameOverOk;
  if (NextLevelPending) return NextLevelOk;
  if (StopPending || ExitPending) return No;
  if (PanelOpen) return PanelClose;
  if (!GameRunning) return StartStop;
  if (player.tapsPlayed % 150 == 75) return Minimize;
  return CellTap();
}

// The idle handler: one event each time the program waits.
bool PlayNext() {
  if (player.upPending) {
    player.upPending = false;
    Send(Kind::Up, player.at.x, player.at.y);
    return true;
  }
  if (player.tapsLeft == 0) return false;
  if (!headless::WindowShown()) {
    Send(Kind::Restore);
    return true;
  }
  if (player.tapsPlayed % 150 == 140) {
    ++player.tapsPlayed;  // not a tap, but once only
    Send(Kind::KillFocus);
    return true;
  }
  player.at = NextTap();
  --player.tapsLeft;
  ++player.tapsPlayed;
  player.upPending = true;
  Send(Kind::Down, player.at.x, player.at.y);
  return true;
}

// A session of `taps` taps (each a down and an up) from the start of the program.
run_link::Run Play(std::uint32_t seed, int taps) {
  replay::ResetAll();
  player = Player{};
  player.random.seed(seed);
  player.run.seed = seed;
  player.tapsLeft = taps;
  headless::SetTickCount(seed);
  headless::SetIdleHandler(PlayNext);
  headless::StartProgram();
  headless::SetIdleHandler(nullptr);
  const std::int32_t score = Score, level = Level;
  run_link::Run run = std::move(player.run);

  // The recorded session replays to the same game, or it is not the one played.
  std::vector<replay::Event> events;
  for (const Event& event : run.events) events.push_back({event.kind, event.x, event.y, 0});
  replay::ResetAll();
  replay::Run(seed, events);
  if (Score != score || Level != level) {
    std::fprintf(stderr, "link_bench: the recorded session does not replay to the game played\n");
    std::exit(1);
  }
  return run;
}

struct Session {
  const char* name;
  int taps;
  std::size_t goal;  // characters of payload at most
  run_link::Run run;
  std::string link;
};

Session Sessions[] = {
    {"a 60-tap level", 60, 400, {}, {}},
    {"a 1,000-tap session", 1000, 6000, {}, {}},
};

std::size_t PayloadChars(const std::string& link) { return link.size() - run_link::FragmentKey.size(); }

void MakeLink(benchmark::State& state, Session* session) {
  for (auto _ : state) benchmark::DoNotOptimize(run_link::MakeLink(session->run));
  state.counters["events"] = static_cast<double>(session->run.events.size());
  state.counters["payload_chars"] = static_cast<double>(PayloadChars(session->link));
}

void ReadLink(benchmark::State& state, Session* session) {
  for (auto _ : state) {
    const run_link::Reading reading = run_link::ReadLink(session->link);
    if (!reading.run) state.SkipWithError(reading.reason.c_str());
    benchmark::DoNotOptimize(reading.run);
  }
  state.counters["payload_chars"] = static_cast<double>(PayloadChars(session->link));
}

void Unpack(benchmark::State& state, Session* session) {
  const std::vector<std::uint8_t> packed = run_link::Pack(session->run);
  for (auto _ : state) benchmark::DoNotOptimize(run_link::Unpack(packed));
  state.counters["packed_bytes"] = static_cast<double>(packed.size());
}

}  // namespace

int main(int argc, char** argv) {
  for (Session& session : Sessions) {
    session.run = Play(20261218, session.taps);
    session.link = run_link::MakeLink(session.run);
    const run_link::Reading back = run_link::ReadLink(session.link);
    if (!back.run || *back.run != session.run) {
      std::fprintf(stderr, "link_bench: %s does not read back from its link\n", session.name);
      return 1;
    }
    const std::string key = std::to_string(session.taps) + "Taps";
    benchmark::RegisterBenchmark(("MakeLink" + key).c_str(), MakeLink, &session);
    benchmark::RegisterBenchmark(("ReadLink" + key).c_str(), ReadLink, &session);
    benchmark::RegisterBenchmark(("Unpack" + key).c_str(), Unpack, &session);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  bool withinGoals = true;
  for (const Session& session : Sessions) {
    const std::size_t chars = PayloadChars(session.link);
    std::printf("%s: %zu events, record %zu bytes, packed %zu bytes, link payload %zu characters (goal %zu): %s\n",
                session.name, session.run.events.size(), run_link::ToRecordText(session.run).size(),
                run_link::Pack(session.run).size(), chars, session.goal, chars <= session.goal ? "met" : "MISSED");
    withinGoals = withinGoals && chars <= session.goal;
  }
  return withinGoals ? 0 : 1;
}
