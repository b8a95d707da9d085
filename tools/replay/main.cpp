// tolvane-replay: runs the whole game on the headless backend from a script,
// then saves the screen as PNG and the program's state as JSON.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/platform.h"
#include "tools/replay/runner.h"
#include "tools/replay/screen_png.h"

namespace {

constexpr const char* Usage = "usage: tolvane-replay --seed S --script FILE [--png OUT.png] [--state OUT.json]\n";

struct Options {
  std::uint32_t seed = 0;
  bool seedGiven = false;
  std::string script, png, state;
};

// Exits 2 with a message for anything it cannot use.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "tolvane-replay: " << option << " needs a value\n" << Usage;
      std::exit(2);
    }
    const std::string value = argv[++i];
    if (option == "--seed") {
      char* end = nullptr;
      const unsigned long seed = std::strtoul(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || value[0] == '-' || seed > 0xFFFFFFFFul) {
        std::cerr << "tolvane-replay: --seed takes a whole number from 0 to 4294967295\n";
        std::exit(2);
      }
      options.seed = static_cast<std::uint32_t>(seed);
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
  if (!options.seedGiven || options.script.empty()) {
    std::cerr << Usage;
    std::exit(2);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);

  // The whole script is read and checked before anything runs.
  const replay::Script script = replay::LoadScript(options.script);
  const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
  if (script.errorLine != 0) {
    std::cerr << scriptName << ":" << script.errorLine << ": " << script.error << "\n";
    return 2;
  }
  if (!script.error.empty()) {
    std::cerr << "tolvane-replay: cannot read " << scriptName << ": " << script.error << "\n";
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
