// The SDL backend's part of watching a run (tolvane --watch): the watch's keys
// from SDL's, its timed wait on SDL's event queue, each step handed to the
// program as the input it stands for, and the window's title. What the watch
// is and does is common/run_watch's.
#include <climits>

#include "platform/common/input_messages.h"
#include "platform/common/run_watch.h"
#include "platform/common/wide_text.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/session_record.h"

namespace sdl {

namespace {

run_watch::Watch watch;
bool watched = false;    // a run was given to watch
std::string shownTitle;  // the title last put on the window, "" before the first

// An input from outside, queued and written to the record as the window
// system's would be: a watched run's record is the run itself.
using window_record::QueueInput;

// What the replay tool does for each step, so that the picture is its picture.
void Deliver(const run_watch::Step& step) {
  using Kind = run_watch::Step::Kind;
  switch (step.kind) {
    case Kind::Down:
      QueueInput(WM_LBUTTONDOWN, input_messages::PenDownFlag, input_messages::PenPosition(step.x, step.y));
      break;
    case Kind::Up:
      QueueInput(WM_LBUTTONUP, 0, input_messages::PenPosition(step.x, step.y));
      break;
    case Kind::KillFocus:
      // Only a program on the screen can lose it to another application.
      if (state.exists && state.shown) QueueInput(WM_KILLFOCUS);
      break;
    case Kind::Restore:
      QueueInput(WM_USER);  // what a second start sends
      break;
    case Kind::Close:
      QueueInput(WM_CLOSE);
      break;
  }
}

void ShowTitle() {
  if (state.window == nullptr) return;
  const std::string title = watch.Title(wide_text::Utf8FromWide(state.title.c_str()), !state.shown);
  if (title == shownTitle) return;
  shownTitle = title;
  SDL_SetWindowTitle(state.window, title.c_str());
}

// Whether the real window is off the screen (the watcher may minimise it
// while the game, which owns "minimised", still shows).
bool RealWindowMinimised() {
  return (SDL_GetWindowFlags(state.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// The player takes the game: the window and what the game knows of it are
// made to agree, as if the player had had the game all along.
void HandOver() {
  ShowTitle();  // the game's own title again
  if (state.window == nullptr || !state.exists) return;
  if (!state.shown && !RealWindowMinimised()) {
    // The game hid itself during the run, and the watcher kept the window on
    // screen: it goes to the taskbar now, whence the player brings it back.
    SDL_MinimizeWindow(state.window);
  } else if (state.shown && RealWindowMinimised()) {
    // The watcher minimised the window: the game loses the screen now, as
    // after the player's own minimise (and the record says so).
    window_record::Minimised();
  }
}

}  // namespace

void PrepareWatch(const run_link::Run& run) {
  watch = run_watch::Watch(run);
  watched = true;
  shownTitle.clear();
}

std::optional<DWORD> WatchedSeed() {
  if (!watched) return std::nullopt;
  return watch.Seed();
}

bool Watching() { return watch.Watching(); }

void WatchKey(SDL_Keycode key, bool repeat) { watch.Press(run_watch::KeyFor(VirtualKeyFor(key)), repeat); }

bool WaitWhileWatching() {
  for (;;) {
    const run_watch::Next next = watch.Idle(SDL_GetTicks64());
    if (next.step) {
      Deliver(*next.step);
      ShowTitle();
      return true;
    }
    if (next.handOver) {
      HandOver();
      return true;
    }
    ShowTitle();
    SDL_Event event;
    if (!next.waitMs) {
      if (SDL_WaitEvent(&event) != 1) return false;
      Translate(event);
      return true;
    }
    const int timeout = *next.waitMs > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(*next.waitMs);
    if (SDL_WaitEventTimeout(&event, timeout) == 1) {
      Translate(event);
      return true;
    }
    // The pause is over (or the wait failed): ask the watch again.
  }
}

void BringWatchForward() {
  if (state.window == nullptr) return;
  if ((SDL_GetWindowFlags(state.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
    SDL_ShowWindow(state.window);
    SDL_RestoreWindow(state.window);
  } else {
    SDL_RaiseWindow(state.window);
  }
}

}  // namespace sdl
