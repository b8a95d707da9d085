// The replay tool's options as a user meets them: --help and --version answer
// and exit 0, and a seed given on the command line wins over the one a
// recorded script names on its first line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/replay_tool_process.h"

namespace {

namespace fs = std::filesystem;

using replay_tool::Contents;

class ReplayOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("replay-options-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  using Run = replay_tool::Outcome;

  // Runs the tool with the arguments; its output goes to files of the test's own.
  Run Tool(const std::vector<std::string>& arguments) { return replay_tool::Tool(folder, arguments); }

  // The state after a script (its lines given) run with the extra arguments.
  std::string StateAfter(const std::string& script, std::vector<std::string> arguments) {
    const fs::path scriptFile = folder / "script.txt";
    const fs::path state = folder / "state.json";
    std::ofstream(scriptFile) << script;
    fs::remove(state);
    arguments.insert(arguments.end(), {"--script", scriptFile.string(), "--state", state.string()});
    const Run run = Tool(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Contents(state);
  }

  fs::path folder;
};

TEST_F(ReplayOptions, HelpShowsTheUsageAndExitsZero) {
  for (const char* option : {"--help", "-h"}) {
    const Run run = Tool({option});
    EXPECT_EQ(run.exitCode, 0) << option;
    EXPECT_EQ(run.out.rfind("usage: tolvane-replay [--seed S] --script FILE", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("wins over the script's first line"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // Wherever it stands, as with most programs.
  EXPECT_EQ(Tool({"--script", "missing.txt", "--help"}).exitCode, 0);
}

TEST_F(ReplayOptions, VersionIsTheGames) {
  const Run run = Tool({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string("tolvane-replay ") + TOLVANE_VERSION + "\n");
}

// Two seeds that lay out different levels: the script names 42, the command
// line 7, and the game played is 7's.
TEST_F(ReplayOptions, TheCommandLinesSeedWinsOverTheScripts) {
  const std::string events = "down 50 250\nup 50 250\n";  // Start/Stop: a game at level 1
  const std::string scriptSays42 = StateAfter("# seed 42\n" + events, {});
  const std::string seed42 = StateAfter(events, {"--seed", "42"});
  const std::string seed7 = StateAfter(events, {"--seed", "7"});
  ASSERT_NE(seed42, seed7) << "the two seeds must lay out different levels for this test to tell them apart";
  EXPECT_EQ(scriptSays42, seed42) << "without --seed, the script's seed";
  EXPECT_EQ(StateAfter("# seed 42\n" + events, {"--seed", "7"}), seed7) << "--seed wins over the script's";
  EXPECT_EQ(StateAfter("# seed 7\n" + events, {"--seed", "42"}), seed42) << "and the other way round";
}

}  // namespace
