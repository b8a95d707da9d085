// tolvane-replay: runs the whole game on the headless backend from a script,
// then saves the screen as PNG and the program's state as JSON.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/common/seed_option.h"
#include "platform/platform.h"
#include "tools/replay/runner.h"
#include "tools/replay/screen_png.h"

namespace {

#ifndef TOLVANE_VERSION
#error "the build names the version (TOLVANE_VERSION)"
#endif

constexpr const char* Usage = "usage: tolvane-replay [--seed S] --script FILE [--png OUT.png] [--state OUT.json]\n";

constexpr const char* Help =
    "       tolvane-replay --help | --version\n"
    "Runs Tolvane without a window from a replay script (such as a record made\n"
    "with tolvane --record FILE) and saves the screen and the game's state.\n"
    "  --seed S          the tick count at start-up, which seeds the levels (0 to\n"
    "                    4294967295); it wins over the script's first line\n"
    "                    '# seed S', which gives the seed when --seed is left out\n"
    "  --script FILE     the script, one event a line ('-' for standard input):\n"
    "                    down X Y, up X Y, tap X Y, killfocus, restore, close\n"
    "  --png OUT.png     save the screen, 240x320, as a PNG picture\n"
    "  --state OUT.json  save the board, the game's variables and the window's state\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

struct Options {
  std::uint32_t seed = 0;
  bool seedGiven = false;
  std::string script, png, state;
};

// A seed by the rule of every command line (platform/common/seed_option.h), or false.
bool ReadSeed(const std::string& text, std::uint32_t* seed) {
  const seed_option::SeedReading reading = seed_option::ReadSeed(text);
  if (reading.seed) *seed = *reading.seed;
  return reading.seed.has_value();
}

// The seed that a script recorded by the desktop game names on its first
// line, "# seed S". False when the first line is not that.
bool SeedOfScript(const std::string& text, std::uint32_t* seed) {
  const std::string line = text.substr(0, text.find('\n'));
  const std::string prefix = "# seed ";
  if (line.rfind(prefix, 0) != 0) return false;
  std::string value = line.substr(prefix.size());
  while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
  return ReadSeed(value, seed);
}

// Exits 2 with a message for anything it cannot use.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << Usage << Help;
      std::exit(0);
    }
    if (option == "--version") {
      std::cout << "tolvane-replay " << TOLVANE_VERSION << "\n";
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "tolvane-replay: " << option << " needs a value\n" << Usage;
      std::exit(2);
    }
    const std::string value = argv[++i];
    if (option == "--seed") {
      if (!ReadSeed(value, &options.seed)) {
        std::cerr << "tolvane-replay: --seed takes " << seed_option::SeedRule << ", not '" << value
                  << "': " << seed_option::ReadSeed(value).reason << "\n";
        std::exit(2);
      }
      options.seedGiven = true;
    } else if (option == "--script") {
      options.script = value;
    } else if (option == "--png") {
      options.png = value;
    } else if (option == "--state") {
      options.state = value;
    } else {
      std::cerr << "tolvane-replay: unknown option " << option << "\n" << Usage;
      std::exit(2);
    }
  }
  if (options.script.empty()) {
    std::cerr << Usage;
    std::exit(2);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);

  // Read whole before anything runs: a script that cannot be read to its end
  // is refused, and the first line can give the seed even from a pipe.
  const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
  std::string text;
  std::string reason;
  if (!replay::ReadScriptText(options.script, text, reason)) {
    std::cerr << "tolvane-replay: cannot read " << scriptName << ": " << reason << "\n";
    return 2;
  }
  // A seed given on the command line wins over the script's own.
  if (!options.seedGiven && !SeedOfScript(text, &options.seed)) {
    std::cerr << "tolvane-replay: no seed: give --seed S, or start the script with a line '# seed S'\n" << Usage;
    return 2;
  }
  std::istringstream input(std::move(text));
  const replay::Script script = replay::ParseScript(input);
  if (script.errorLine != 0) {
    std::cerr << scriptName << ":" << script.errorLine << ": " << script.error << "\n";
    return 2;
  }

  replay::ResetAll();
  const replay::Outcome outcome = replay::Run(options.seed, script.events);
  const replay::State state = replay::Capture(outcome);

  if (!options.png.empty()) {
    const bool rgb565 = (GXGetDisplayProperties().ffFormat & kfDirect565) != 0;
    const std::string error = replay::WriteScreenPng(options.png, replay::CurrentFrame(), rgb565);
    if (!error.empty()) {
      std::cerr << "tolvane-replay: " << error << "\n";
      return 1;
    }
  }
  if (!options.state.empty()) {
    std::ofstream json(options.state);
    json << replay::ToJson(state);
    if (!json) {
      std::cerr << "tolvane-replay: cannot write " << options.state << "\n";
      return 1;
    }
  }
  return 0;
}
