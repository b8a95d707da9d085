// The Windows program's command line, read the Windows way: --help and
// --version answer in a message box, a mistake is named in one, and what is not
// an option (a file dropped on the program, a shortcut's leftovers) is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

struct ProgramOptions {
  enum class Action { Play, Help, Version, Error };
  Action action = Action::Play;
  std::optional<std::uint32_t> seed;  // --seed N, N by the rule of every command line
  std::wstring record;                // --record FILE: the file to record the session in, "" for none
  std::wstring watch;                 // --watch FILE|LINK: the record or link to watch, "" for none
  std::wstring error;                 // with Action::Error: what is wrong, in one line
};

// Reads the arguments after the program's name. --help (also -h and /?) and
// --version win over anything after them; a mistake before them is named.
ProgramOptions ReadProgramOptions(const std::vector<std::wstring>& arguments);

// The message box's texts: the usage, and the version as tolvane --version
// writes it on the other desktops ("tolvane 0.1.0").
std::wstring UsageText();
std::wstring VersionText(const char* version);

}  // namespace win32
