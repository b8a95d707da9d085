// Replay scripts: one input event per line, as a player or the system would
// give them to the program.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/common/run_link.h"

namespace replay {

// The events are a record's (platform/common/run_link.h, which also reads
// the lines): down X Y, up X Y, tap X Y, killfocus, restore, close.
using EventKind = run_link::Kind;

struct Event {
  EventKind kind;
  int x = 0;
  int y = 0;
  int line = 0;  // where it stands in the script
};

struct Script {
  std::vector<Event> events;
  int errorLine = 0;  // the first malformed line; 0 when none is, or the script could not be read
  std::string error;  // what is wrong with it; empty when the script is sound
};

// The script's events from a record's lines, each with its line number.
std::vector<Event> EventsOf(const run_link::RecordLines& record);

// The events of a run (of a link), numbered as the lines of its record.
std::vector<Event> EventsOf(const run_link::Run& run);

// Reads a whole script. Blank lines and lines starting with '#' are skipped;
// X and Y must lie on the 240x320 screen. A malformed line, or a stream that
// fails before its end, gives no events at all.
Script ParseScript(std::istream& input);

// Reads the script in the named file, or standard input for "-", to its end.
// False, with the system's reason, if it cannot be (a directory, a pipe or
// socket that fails half-way): running the lines before the failure would
// pass a cut script off as the whole one.
bool ReadScriptText(const std::string& path, std::string& text, std::string& reason);

}  // namespace replay
