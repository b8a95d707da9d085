// Reads the Windows program's options: "--seed N" or "--seed=N", "--record
// FILE" or "--record=FILE", "--watch FILE|LINK" or "--watch=FILE|LINK",
// --help, --version; anything that does not start with '-' is left alone.
#include "platform/win32/command_line.h"

#include <utility>

#include "platform/common/seed_option.h"

namespace win32 {

namespace {

ProgramOptions Only(ProgramOptions::Action action, std::wstring error = L"") {
  ProgramOptions options;
  options.action = action;
  options.error = std::move(error);
  return options;
}

// The seed rule reads plain characters; anything beyond ASCII is no digit.
std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '\x7F';
  return narrow;
}

std::wstring Widen(const char* text) {
  std::wstring wide;
  for (; *text != '\0'; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

}  // namespace

ProgramOptions ReadProgramOptions(const std::vector<std::wstring>& arguments) {
  ProgramOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::wstring option = arguments[i];
    if (option == L"--help" || option == L"-h" || option == L"/?") return Only(ProgramOptions::Action::Help);
    if (option == L"--version") return Only(ProgramOptions::Action::Version);
    if (option == L"--") break;  // what follows is not options, and ignored
    // Not an option: a file dropped on the program or a shortcut's leftovers.
    if (option.size() < 2 || option[0] != L'-') continue;
    std::wstring value;
    bool valueGiven = false;
    if (const auto equals = option.find(L'='); option.rfind(L"--", 0) == 0 && equals != std::wstring::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      valueGiven = true;
    }
    if (option != L"--seed" && option != L"--record" && option != L"--watch") {
      return Only(ProgramOptions::Action::Error, L"unknown option '" + option + L"'");
    }
    if (!valueGiven) {
      if (i + 1 >= arguments.size()) return Only(ProgramOptions::Action::Error, option + L" needs a value");
      value = arguments[++i];
    }
    if (option == L"--record") {
      if (value.empty()) return Only(ProgramOptions::Action::Error, L"--record needs a file name");
      options.record = value;
      continue;
    }
    if (option == L"--watch") {
      if (value.empty()) return Only(ProgramOptions::Action::Error, L"--watch needs a record or a link");
      options.watch = value;
      continue;
    }
    const seed_option::SeedReading reading = seed_option::ReadSeed(Narrow(value));
    if (!reading.seed) {
      return Only(ProgramOptions::Action::Error, L"--seed takes " + Widen(seed_option::SeedRule) + L", not '" +
                                                     value + L"': " + Widen(reading.reason));
    }
    options.seed = reading.seed;
  }
  // A run is played from the seed it was played with.
  if (options.seed && !options.watch.empty()) {
    return Only(ProgramOptions::Action::Error, L"--seed and --watch do not go together: the run names its seed");
  }
  return options;
}

std::wstring UsageText() {
  return L"usage: tolvane [--seed N] [--record FILE]\n"
         L"       tolvane --watch FILE|LINK [--record FILE]\n"
         L"       tolvane --help | --version\n"
         L"Plays Tolvane, a puzzle game, in a window.\n"
         L"  --seed N         lay out the levels from seed N (0 to 4294967295), as\n"
         L"                   tolvane-replay --seed N does, to play the same levels again\n"
         L"  --record FILE    write the session to FILE as a replay script for tolvane-replay\n"
         L"  --watch FILE|LINK\n"
         L"                   play a record (such as one --record wrote) or a run's link\n"
         L"                   in the window: Space pauses and plays on, Right plays one\n"
         L"                   event, + and - change the speed, Enter hands you the game\n"
         L"  --help           show this help\n"
         L"  --version        show the version\n"
         L"Other arguments, such as a file dropped on the program, are ignored.";
}

std::wstring VersionText(const char* version) { return L"tolvane " + Widen(version); }

}  // namespace win32
