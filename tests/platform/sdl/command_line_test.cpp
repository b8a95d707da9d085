// The desktop program's options: what each command line asks for, and the
// one-line complaint for each mistake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/command_line.h"

namespace {

using sdl::CommandLine;

CommandLine Parse(std::vector<const char*> arguments) {
  return sdl::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, AcceptsTheOptionsInBothForms) {
  struct Case {
    std::vector<const char*> arguments;
    bool seedGiven;
    std::uint32_t seed;
    std::string record;
  };
  const Case cases[] = {
      {{}, false, 0, ""},
      {{"--seed", "42"}, true, 42, ""},
      {{"--seed=4294967295"}, true, 4294967295u, ""},
      {{"--seed", "0", "--record", "game.txt"}, true, 0, "game.txt"},
      {{"--record=-"}, false, 0, "-"},
      {{"--seed", "1", "--seed", "2"}, true, 2, ""},  // the last one counts
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    EXPECT_EQ(line.action, CommandLine::Action::Play) << line.error;
    EXPECT_EQ(line.seedGiven, c.seedGiven);
    EXPECT_EQ(line.seed, c.seed);
    EXPECT_EQ(line.record, c.record);
  }
}

TEST(CommandLine, HelpAndVersionWinOverWhatFollows) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"-h", "--bogus"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--seed", "3", "--version"}).action, CommandLine::Action::Version);
  // A mistake before them is reported first.
  EXPECT_EQ(Parse({"--bogus", "--help"}).action, CommandLine::Action::Error);
}

TEST(CommandLine, NamesEachMistakeInOneLine) {
  struct Case {
    std::vector<const char*> arguments;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--record"}, "--record needs a value"},
      {{"--record="}, "--record needs a file name"},
      {{"--seed", "-1"}, "not '-1'"},
      {{"--seed", "4294967296"}, "not '4294967296'"},
      {{"--seed", "12x"}, "not '12x'"},
      {{"--seed", ""}, "not ''"},
      {{"--seed", "+5"}, "not '+5'"},
      {{"--seed=99999999999999999999"}, "not '99999999999999999999'"},
      {{"--watch"}, "--watch needs a value"},
      {{"--watch="}, "--watch needs a record or a link"},
      {{"--watch", "run.txt", "--seed", "3"}, "--seed and --watch do not go together"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments[0]);
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    EXPECT_NE(line.error.find(c.says), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(CommandLine, TakesARunToWatchWithARecord) {
  const CommandLine line = Parse({"--watch", "https://tolvane.example/#run=abc", "--record=watched.txt"});
  EXPECT_EQ(line.action, CommandLine::Action::Play) << line.error;
  EXPECT_EQ(line.watch, "https://tolvane.example/#run=abc");
  EXPECT_EQ(line.record, "watched.txt");
  EXPECT_EQ(Parse({"--watch=run.txt"}).watch, "run.txt");
}

TEST(CommandLine, UsageNamesTheProgramAndEveryOption) {
  const std::string usage = sdl::Usage("tolvane");
  EXPECT_EQ(usage.rfind("usage: tolvane ", 0), 0u);
  for (const char* option : {"--seed N", "--record FILE", "--watch FILE|LINK", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
