// Watching a played run in the program's own window (tolvane --watch FILE|LINK
// on the desktop and on Windows): reading the run, and the watcher's state,
// the same for every backend. The run's events are handed to the program one
// at a time, each once the program has handled everything before it (the
// replay tool's rule, so that the picture after k events is the replay
// tool's for the first k), paced at a speed the watcher chooses; the watcher
// pauses, steps, and at any point hands the game to the player.
//
// A backend supplies only its keys (as virtual-key codes), its timed wait,
// the delivery of a step as the input it stands for, and its window's title.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/common/run_link.h"

namespace run_watch {

// --- Reading what --watch names --------------------------------------------

// A record's file, or a link (a whole address, or the "#run=" fragment
// alone). A file may also hold a link. Gives the run, or a one-line reason
// that names what was refused; nothing is run either way.
run_link::Reading ReadRun(const std::string& argument);

// The largest record file read (a record of the most events a link may hold
// is well under it); a larger file is refused rather than read.
inline constexpr std::size_t MaxRecordBytes = 16u << 20;

// --- The watcher's keys ------------------------------------------------------

enum class Key {
  None,      // not a key of the watch (ignored while watching)
  Pause,     // Space: pause, or play on
  Step,      // Right: pause, and play the next event
  Faster,    // + (either key, or the keypad's)
  Slower,    // - (either key, or the keypad's)
  HandOver,  // Enter: the player takes the game from here
};

// The watch key of a key-down's virtual-key code.
Key KeyFor(unsigned virtualKey);

// --- What the watch hands the program ----------------------------------------

// One delivery. A tap is two: its down, then (once the program has handled
// the down) its up.
struct Step {
  enum class Kind { Down, Up, KillFocus, Restore, Close };
  Kind kind = Kind::Down;
  int x = 0;  // picture pixels, for Down and Up
  int y = 0;
  friend bool operator==(const Step&, const Step&) = default;
};

// The speeds, slowest first; the watch starts at 1x. The pauses are the
// watch's own (a record holds no times): before an event that starts
// something (a pen down, a tap, a loss of the screen, a restore, a close),
// GestureMs; before the up that ends a pen's touch, HoldMs; both divided by
// the speed. The fastest plays each event as soon as the program has drawn
// the one before.
inline constexpr int SpeedCount = 6;
inline constexpr int NormalSpeed = 2;
inline constexpr std::uint64_t GestureMs = 600;
inline constexpr std::uint64_t HoldMs = 150;
std::string_view SpeedName(int speed);  // "1/4x" ... "4x", "fastest"

// What the program is to do now that it has handled everything it was given.
struct Next {
  std::optional<Step> step;         // deliver this now
  bool handOver = false;            // the watch has ended: the player has the game
  std::optional<std::uint64_t> waitMs;  // else wait this long (or, empty, until a key or an event)
};

class Watch {
 public:
  // No run: nothing is watched, the player has the game from the start.
  Watch() = default;
  explicit Watch(run_link::Run run) : run_(std::move(run)), watching_(true) {}

  // Whether the watcher still owns the game: the player's own input to the
  // game is then ignored.
  bool Watching() const { return watching_; }

  // The events played (a tap counts once both its halves are), and the run's length.
  std::size_t Position() const { return position_; }
  std::size_t Length() const { return run_.events.size(); }
  bool Paused() const { return paused_; }
  bool Ended() const { return position_ == run_.events.size() && !tapHalfway_; }
  int Speed() const { return speed_; }
  std::uint32_t Seed() const { return run_.seed; }

  // A key pressed while watching; `repeat` when the key is held down and
  // repeats (Space and Enter act once a press). Whatever a key asks takes
  // effect once the program is idle again (Idle), and never splits a tap.
  void Press(Key key, bool repeat = false);

  // The program has handled everything it was given and waits; `nowMs` is a
  // monotonic clock in milliseconds. Says what to deliver, or how long to
  // wait before asking again (a key or a window event may end that wait
  // early; asking again early is harmless).
  Next Idle(std::uint64_t nowMs);

  // The window's title while watching: the game's own title, then where the
  // replay stands, e.g. "Tolvane: replay 12/340, paused, 2x". `gameHidden`
  // when the game has hidden its window (the run's loss of the screen, its
  // own Minimise): the watcher's window stays on screen with the last
  // picture, and the title says so. After the hand-over, the game's title.
  std::string Title(std::string_view gameTitle, bool gameHidden) const;

 private:
  run_link::Run run_;
  bool watching_ = false;
  std::size_t position_ = 0;
  bool tapHalfway_ = false;   // a tap's down is delivered, its up is not
  bool paused_ = false;
  bool stepWanted_ = false;   // Right: the next event at once, then pause
  bool handOverWanted_ = false;
  int speed_ = NormalSpeed;
  std::optional<std::uint64_t> idleSince_;  // when the program became idle after the last delivery
};

// What every watching title has after the game's title, before the position:
// a second start finds a watching copy by its class and a title that begins
// with the game's title and this. Plain ASCII, like the rest of the title, so
// that every window manager shows it whatever the program's locale.
inline constexpr std::string_view TitleMark = ": replay ";

}  // namespace run_watch
