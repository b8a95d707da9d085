// The game's own options (tolvane --help): answers --help and --version, turns
// a mistake into one line and the usage on standard error with exit code 2,
// and sets up the seed, the session record and a run to watch before the
// window opens.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/fixed_seed.h"
#include "platform/common/run_watch.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/session_record.h"

#ifndef TOLVANE_VERSION
#error "the build names the version (TOLVANE_VERSION)"
#endif

int sdl::ReadArguments(int argc, char** argv, std::wstring* commandLine) {
  const char* path = argc > 0 && argv[0] != nullptr && *argv[0] != '\0' ? argv[0] : "tolvane";
  const char* slash = std::strrchr(path, '/');
  const std::string program = slash != nullptr ? slash + 1 : path;

  const CommandLine line = ParseCommandLine(argc - 1, argv + 1);
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(Usage(program).c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("tolvane %s\n", TOLVANE_VERSION);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), line.error.c_str(), Usage(program).c_str());
      return 2;
    case CommandLine::Action::Play:
      break;
  }

  // A run to watch is read whole before anything opens: one that cannot be
  // watched is named in one line, as the replay tool names it.
  if (!line.watch.empty()) {
    const run_link::Reading reading = run_watch::ReadRun(line.watch);
    if (!reading.run) {
      std::fprintf(stderr, "%s: cannot watch %s\n", program.c_str(), reading.reason.c_str());
      return 2;
    }
    PrepareWatch(*reading.run);
  }

  // The seed is the tick count the program reads at start-up: the watched
  // run's, or --seed, or the real one, so that a record can name it.
  const DWORD seed = WatchedSeed() ? *WatchedSeed() : line.seedGiven ? line.seed : SystemTickCount();
  StartTickCountAt(seed);
  // And it is the seed by name, whatever reads the clock first.
  crt::FixSeed(seed);
  // The file itself is opened only once this copy knows it plays (window.cpp).
  if (!line.record.empty()) PrepareRecord(line.record, seed);
  commandLine->clear();  // the game takes nothing from its command line
  return -1;
}
