// Replay scripts: one input event per line, as a player or the system would
// give them to the program.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace replay {

enum class EventKind {
  Down,       // down X Y: the pen touches the screen
  Up,         // up X Y: the pen leaves it
  Tap,        // tap X Y: down, then up at the same place
  KillFocus,  // killfocus: another application takes the screen
  Restore,    // restore: the program is started again while it runs
  Close,      // close: the window is closed from outside the program
};

struct Event {
  EventKind kind;
  int x = 0;
  int y = 0;
  int line = 0;  // where it stands in the script
};

struct Script {
  std::vector<Event> events;
  int errorLine = 0;  // the first malformed line, 0 when the script is sound
  std::string error;  // what is wrong with it
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped;
// X and Y must lie on the 240x320 screen.
Script ParseScript(std::istream& input);

}  // namespace replay
