// Parses the desktop program's options, GNU style: "--seed N" or "--seed=N".
#include "platform/sdl/command_line.h"

#include <utility>

#include "platform/common/seed_option.h"

namespace sdl {

namespace {

CommandLine Only(CommandLine::Action action, std::string error = "") {
  CommandLine line;
  line.action = action;
  line.error = std::move(error);
  return line;
}

CommandLine Mistake(std::string what) { return Only(CommandLine::Action::Error, std::move(what)); }

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 0; i < argc; ++i) {
    std::string option = argv[i];
    if (option == "--help" || option == "-h") return Only(CommandLine::Action::Help);
    if (option == "--version") return Only(CommandLine::Action::Version);
    std::string value;
    bool valueGiven = false;
    if (const auto equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      valueGiven = true;
    }
    if (option != "--seed" && option != "--record" && option != "--watch") {
      if (option.rfind("-", 0) == 0 && option.size() > 1) return Mistake("unknown option '" + option + "'");
      return Mistake("unexpected argument '" + option + "'");
    }
    if (!valueGiven) {
      if (i + 1 >= argc) return Mistake(option + " needs a value");
      value = argv[++i];
    }
    if (option == "--seed") {
      const seed_option::SeedReading reading = seed_option::ReadSeed(value);
      if (!reading.seed) {
        return Mistake(std::string("--seed takes ") + seed_option::SeedRule + ", not '" + value + "': " + reading.reason);
      }
      line.seed = *reading.seed;
      line.seedGiven = true;
    } else if (option == "--watch") {
      if (value.empty()) return Mistake("--watch needs a record or a link");
      line.watch = value;
    } else {
      if (value.empty()) return Mistake("--record needs a file name");
      line.record = value;
    }
  }
  // A run is played from the seed it was played with.
  if (line.seedGiven && !line.watch.empty()) {
    return Mistake("--seed and --watch do not go together: the run names its seed");
  }
  return line;
}

std::string Usage(const std::string& program) {
  return "usage: " + program + " [--seed N] [--record FILE]\n" +
         "       " + program + " --watch FILE|LINK [--record FILE]\n" +
         "       " + program + " --help | --version\n"
         "Plays Tolvane, a puzzle game, in a desktop window.\n"
         "  --seed N        lay out the levels from seed N (0 to 4294967295), as\n"
         "                  tolvane-replay --seed N does, to play the same levels again\n"
         "  --record FILE   write the session to FILE as a replay script for tolvane-replay\n"
         "  --watch FILE|LINK\n"
         "                  play a record (such as one --record wrote) or a run's link\n"
         "                  in the window: Space pauses and plays on, Right plays one\n"
         "                  event, + and - change the speed, Enter hands you the game\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n";
}

}  // namespace sdl
