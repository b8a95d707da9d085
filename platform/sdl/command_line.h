// The desktop program's options: --help, --version, --seed N, --record FILE,
// --watch FILE|LINK.
#pragma once

#include <cstdint>
#include <string>

namespace sdl {

struct CommandLine {
  enum class Action { Play, Help, Version, Error };
  Action action = Action::Play;
  bool seedGiven = false;
  std::uint32_t seed = 0;
  std::string record;  // the file to record the session in, "" for none
  std::string watch;   // the record or link to watch (--watch), "" for none
  std::string error;   // with Action::Error: what is wrong, in one line
};

// Reads the arguments after the program's name. --help and --version win over
// anything after them, as they do for most programs.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, for standard output with --help and standard error after a mistake.
std::string Usage(const std::string& program);

}  // namespace sdl
