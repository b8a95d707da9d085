// tolvane-replay: runs the whole game on the headless backend from a script
// or a run link, then saves the screen as PNG and the program's state as
// JSON; or prints the run link of a record.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/run_link.h"
#include "platform/common/seed_option.h"
#include "platform/platform.h"
#include "tools/replay/runner.h"
#include "tools/replay/screen_png.h"

namespace {

#ifndef TOLVANE_VERSION
#error "the build names the version (TOLVANE_VERSION)"
#endif

constexpr const char* Usage =
    "usage: tolvane-replay [--seed S] --script FILE|LINK [--png OUT.png] [--state OUT.json]\n"
    "       tolvane-replay [--seed S] --link FILE|LINK [--base URL]\n";

constexpr const char* Help =
    "       tolvane-replay --help | --version\n"
    "Runs Tolvane without a window from a replay script (such as a record made\n"
    "with tolvane --record FILE) or a run link, and saves the screen and the\n"
    "game's state; or prints the run link of a record.\n"
    "  --seed S          the tick count at start-up, which seeds the levels (0 to\n"
    "                    4294967295); it wins over the script's first line\n"
    "                    '# seed S' and a link's seed, which give the seed when\n"
    "                    --seed is left out\n"
    "  --script FILE     the script, one event a line ('-' for standard input):\n"
    "                    down X Y, up X Y, tap X Y, killfocus, restore, close\n"
    "  --script LINK     a run link instead: an argument holding '#run=' (a whole\n"
    "                    address, or the fragment '#run=...' alone) is the link\n"
    "                    itself; a FILE whose text is one line holding '#run='\n"
    "                    is read as that link. A bad link exits 2 with the\n"
    "                    reason, running nothing\n"
    "  --png OUT.png     save the screen, 240x320, as a PNG picture\n"
    "  --state OUT.json  save the board, the game's variables and the window's state\n"
    "  --link FILE|LINK  print the run link of the record FILE (or of a link,\n"
    "                    given a new base), and run nothing\n"
    "  --base URL        the address the link starts with (with --link); without\n"
    "                    it the link is the bare fragment '#run=...', which opens\n"
    "                    after the address of any copy of the page\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

struct Options {
  std::uint32_t seed = 0;
  bool seedGiven = false;
  std::string script, png, state;
  std::string link, base;  // --link's record, and the address its link starts with
  bool baseGiven = false;
};

// A seed by the rule of every command line (platform/common/seed_option.h), or false.
bool ReadSeed(const std::string& text, std::uint32_t* seed) {
  const seed_option::SeedReading reading = seed_option::ReadSeed(text);
  if (reading.seed) *seed = *reading.seed;
  return reading.seed.has_value();
}

// Whether a file's text is a link: one line holding "#run=" (a record's
// lines never do, and its first names the seed).
bool TextIsLink(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const std::string_view line = std::string_view(text).substr(first, last + 1 - first);
  return line.find('\n') == std::string_view::npos && run_link::LooksLikeLink(line);
}

// What --script or --link names: the seed (when it names one) and the events.
struct Input {
  std::optional<std::uint32_t> seed;
  std::vector<replay::Event> events;
};

// Reads the record or link that `source` names, or exits 2 saying why not.
Input ReadInput(const std::string& source) {
  const auto refuseLink = [](const std::string& where, const run_link::Reading& reading) {
    std::cerr << "tolvane-replay: " << where << reading.reason << "\n";
    std::exit(2);
  };
  if (run_link::LooksLikeLink(source)) {
    const run_link::Reading reading = run_link::ReadLink(source);
    if (!reading.run) refuseLink("", reading);
    return {reading.run->seed, replay::EventsOf(*reading.run)};
  }

  // Read whole before anything runs: a script that cannot be read to its end
  // is refused, and the first line can give the seed even from a pipe.
  const std::string name = source == "-" ? "<stdin>" : source;
  std::string text;
  std::string reason;
  if (!replay::ReadScriptText(source, text, reason)) {
    std::cerr << "tolvane-replay: cannot read " << name << ": " << reason << "\n";
    std::exit(2);
  }
  if (TextIsLink(text)) {
    const run_link::Reading reading = run_link::ReadLink(text);
    if (!reading.run) refuseLink(name + ": ", reading);
    return {reading.run->seed, replay::EventsOf(*reading.run)};
  }
  const run_link::RecordLines record = run_link::ReadRecordLines(text);
  if (record.errorLine != 0) {
    std::cerr << name << ":" << record.errorLine << ": " << record.error << "\n";
    std::exit(2);
  }
  return {record.seed, replay::EventsOf(record)};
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
    } else if (option == "--link") {
      options.link = value;
    } else if (option == "--base") {
      options.base = value;
      options.baseGiven = true;
    } else if (option == "--png") {
      options.png = value;
    } else if (option == "--state") {
      options.state = value;
    } else {
      std::cerr << "tolvane-replay: unknown option " << option << "\n" << Usage;
      std::exit(2);
    }
  }
  const bool linking = !options.link.empty();
  if (options.script.empty() == !linking) {
    if (linking) std::cerr << "tolvane-replay: give --script or --link, not both\n";
    std::cerr << Usage;
    std::exit(2);
  }
  if (linking && (!options.png.empty() || !options.state.empty())) {
    std::cerr << "tolvane-replay: --link prints a link and runs nothing: it takes no --png or --state\n" << Usage;
    std::exit(2);
  }
  if (!linking && options.baseGiven) {
    std::cerr << "tolvane-replay: --base goes with --link\n" << Usage;
    std::exit(2);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  const bool linking = !options.link.empty();
  const Input input = ReadInput(linking ? options.link : options.script);
  // A seed given on the command line wins over the script's own.
  if (!options.seedGiven) {
    if (!input.seed) {
      std::cerr << "tolvane-replay: no seed: give --seed S, or start the script with a line '# seed S'\n" << Usage;
      return 2;
    }
    options.seed = *input.seed;
  }

  if (linking) {
    run_link::Run run{options.seed, {}};
    for (const replay::Event& event : input.events) run.events.push_back({event.kind, event.x, event.y});
    std::cout << run_link::MakeLink(run, options.base) << "\n";
    return std::cout.flush() ? 0 : 1;
  }

  const std::vector<replay::Event>& events = input.events;
  replay::ResetAll();
  const replay::Outcome outcome = replay::Run(options.seed, events);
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
