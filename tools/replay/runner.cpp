// Running the program on the headless backend and reading back its state.
#include "tools/replay/runner.h"

#include <sstream>

#include "display/drawing.h"
#include "display/message_panel.h"
#include "display/screen.h"
#include "images/catalogue.h"
#include "platform/common/draw_feed.h"
#include "platform/headless/headless.h"
#include "rules/board.h"
#include "rules/game.h"
#include "rules/level.h"
#include "tools/replay/counter_reader.h"
#include "ui/control_panel.h"
#include "ui/window.h"

namespace replay {

namespace {

// The script being delivered, one event per call of the idle handler.
struct Feed {
  std::vector<Event> steps;  // taps split into their down and up
  std::size_t next = 0;
  IdleObserver observer = nullptr;
} feed;

void PostPen(UINT message, const Event& event) {
  PostMessageW(headless::Window(), message, 0,
               MAKELPARAM(static_cast<WORD>(event.x), static_cast<WORD>(event.y)));
}

// Called whenever the program has handled everything and is waiting.
bool DeliverNext() {
  if (feed.observer != nullptr) feed.observer();
  if (feed.next >= feed.steps.size()) return false;
  const Event& event = feed.steps[feed.next++];
  switch (event.kind) {
    case EventKind::Down:
      PostPen(WM_LBUTTONDOWN, event);
      break;
    case EventKind::Up:
      PostPen(WM_LBUTTONUP, event);
      break;
    case EventKind::KillFocus:
      // Another application takes the screen: the window system's minimise,
      // by the road every backend's takes (a shown window loses the focus once).
      headless::MinimiseFromOutside();
      break;
    case EventKind::Restore:
      // A second start of the program: it finds the first and asks it back.
      headless::StartProgram();
      break;
    case EventKind::Close:
      PostMessageW(headless::Window(), WM_CLOSE, 0, 0);
      break;
    case EventKind::Tap:
      break;  // split into Down and Up before delivery
  }
  return true;
}

}  // namespace

void ResetAll() {
  headless::Reset();
  crt::ResetDraws();
  delete AppScreen;
  AppScreen = nullptr;
  AppInstance = nullptr;
  MainWindow = nullptr;

  ClearBoard();
  LineLimit = 5;
  AnimationsOn = 1;
  EffectsOn = 0;
  RunRecord = {};
  Level = 0;
  GameRunning = false;
  Score = ScoreBase = 0;
  GameOverPending = NextLevelPending = StopPending = ExitPending = false;
  PanelOpen = AnswerYes = false;
  ConfirmRect = DeclineRect = {};
  StartStopHeld = CloseHeld = HelpHeld = AboutHeld = MinimizeHeld = false;
  IgnoreFocusLoss = false;
}

Outcome Run(std::uint32_t seed, const std::vector<Event>& events, IdleObserver observer) {
  feed = {};
  feed.observer = observer;
  for (const Event& event : events) {
    if (event.kind != EventKind::Tap) {
      feed.steps.push_back(event);
      continue;
    }
    Event down = event, up = event;
    down.kind = EventKind::Down;
    up.kind = EventKind::Up;
    feed.steps.push_back(down);
    feed.steps.push_back(up);
  }
  headless::SetTickCount(seed);
  headless::SetIdleHandler(DeliverNext);
  const int result = headless::StartProgram();
  headless::SetIdleHandler(nullptr);

  Outcome outcome;
  outcome.closed = !headless::EndedByDriver();
  if (outcome.closed) outcome.exitCode = result;
  return outcome;
}

const std::uint8_t* CurrentFrame() {
  return AppScreen != nullptr ? AppScreen->backBuffer().data() : headless::DisplayMemory().data();
}

State Capture(const Outcome& outcome) {
  State state;
  state.board = Board;
  state.level = Level;
  state.score = Score;
  state.scoreBase = ScoreBase;
  state.gameRunning = GameRunning;
  state.panelOpen = PanelOpen;
  state.answerYes = AnswerYes;
  state.gameOverPending = GameOverPending;
  state.nextLevelPending = NextLevelPending;
  state.stopPending = StopPending;
  state.exitPending = ExitPending;
  state.startStopHeld = StartStopHeld;
  state.closeHeld = CloseHeld;
  state.helpHeld = HelpHeld;
  state.aboutHeld = AboutHeld;
  state.minimizeHeld = MinimizeHeld;
  state.ignoreFocusLoss = IgnoreFocusLoss;
  state.effectsOn = EffectsOn;
  state.windowShown = headless::WindowShown();
  state.displayOpen = headless::DisplayOpen();
  state.outcome = outcome;
  state.presents = headless::Presents();
  state.sleptMs = headless::SleptMilliseconds();
  state.levelCounter = ReadCounter(CurrentFrame(), LevelCounterLeft);
  state.scoreCounter = ReadCounter(CurrentFrame(), ScoreCounterLeft);
  return state;
}

std::string ToJson(const State& s) {
  std::ostringstream json;
  const auto flag = [](bool value) { return value ? "true" : "false"; };
  json << "{\n  \"board\": [";
  for (std::size_t i = 0; i < s.board.size(); ++i) json << (i ? ", " : "") << s.board[i];
  json << "],\n";
  json << "  \"Level\": " << s.level << ",\n  \"Score\": " << s.score << ",\n  \"ScoreBase\": " << s.scoreBase
       << ",\n";
  json << "  \"GameRunning\": " << flag(s.gameRunning) << ",\n  \"PanelOpen\": " << flag(s.panelOpen)
       << ",\n  \"AnswerYes\": " << flag(s.answerYes) << ",\n";
  json << "  \"GameOverPending\": " << flag(s.gameOverPending) << ",\n  \"NextLevelPending\": "
       << flag(s.nextLevelPending) << ",\n  \"StopPending\": " << flag(s.stopPending)
       << ",\n  \"ExitPending\": " << flag(s.exitPending) << ",\n";
  json << "  \"StartStopHeld\": " << flag(s.startStopHeld) << ",\n  \"CloseHeld\": " << flag(s.closeHeld)
       << ",\n  \"HelpHeld\": " << flag(s.helpHeld) << ",\n  \"AboutHeld\": " << flag(s.aboutHeld)
       << ",\n  \"MinimizeHeld\": " << flag(s.minimizeHeld) << ",\n";
  json << "  \"IgnoreFocusLoss\": " << flag(s.ignoreFocusLoss) << ",\n  \"EffectsOn\": " << flag(s.effectsOn != 0) << ",\n";
  json << "  \"window_shown\": " << flag(s.windowShown) << ",\n  \"display_open\": " << flag(s.displayOpen)
       << ",\n";
  json << "  \"closed\": " << flag(s.outcome.closed) << ",\n  \"exit_code\": ";
  if (s.outcome.exitCode) {
    json << *s.outcome.exitCode;
  } else {
    json << "null";
  }
  json << ",\n  \"presents\": " << s.presents << ",\n  \"slept_ms\": " << s.sleptMs << ",\n";
  json << "  \"level_counter\": \"" << s.levelCounter << "\",\n  \"score_counter\": \"" << s.scoreCounter
       << "\"\n}\n";
  return json.str();
}

}  // namespace replay
