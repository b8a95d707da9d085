// The replay tool and run links: a recorded session's link (tolvane-replay
// --link) replays to the very picture and state of the record, given as an
// argument, an address or a file; and every kind of bad link exits 2 with one
// line and runs nothing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/run_link.h"
#include "tests/tools/replay_tool_process.h"

namespace {

namespace fs = std::filesystem;

using replay_tool::Contents;

class ReplayLink : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("replay-link-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  using Outcome = replay_tool::Outcome;

  // Runs the tool with the arguments; its output goes to files of the test's own.
  Outcome Tool(const std::vector<std::string>& arguments) { return replay_tool::Tool(folder, arguments); }

  // The picture and the state that the tool leaves after the script or link.
  struct Replayed {
    std::string png, json;
  };
  Replayed Replay(const std::string& script, const std::string& name) {
    const fs::path png = folder / (name + ".png");
    const fs::path json = folder / (name + ".json");
    const Outcome run = Tool({"--script", script, "--png", png.string(), "--state", json.string()});
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    return {Contents(png), Contents(json)};
  }

  // The link the tool prints for a record, without its line end.
  std::string LinkOf(const std::string& record, std::vector<std::string> more = {}) {
    more.insert(more.begin(), {"--link", record});
    const Outcome run = Tool(more);
    EXPECT_EQ(run.exitCode, 0) << record << ": " << run.err;
    EXPECT_TRUE(run.out.ends_with("\n")) << run.out;
    return run.out.substr(0, run.out.find('\n'));
  }

  fs::path folder;
};

// Recorded sessions, as the desktop writes them (down and up for each tap),
// with minimises, focus losses and restores among the taps.
const char* const Sessions[] = {
    "recorded.txt", "sessions/minimise_and_restore.txt", "sessions/help_while_hidden.txt",
    "sessions/exit_declined_then_closed.txt", "sessions/sixty_taps.txt",
};

TEST_F(ReplayLink, ARecordsLinkReplaysToTheRecordsPictureAndState) {
  for (const char* session : Sessions) {
    const std::string record = std::string(TOLVANE_REPLAY_FIXTURES) + "/" + session;
    const Replayed expected = Replay(record, "record");
    ASSERT_FALSE(expected.png.empty()) << session;

    const std::string link = LinkOf(record);
    EXPECT_TRUE(link.starts_with("#run=")) << session << ": the bare fragment by default: " << link;
    const std::string address = LinkOf(record, {"--base", "https://games.example/tolvane/"});
    EXPECT_EQ(address, "https://games.example/tolvane/" + link) << session;
    const fs::path linkFile = folder / "link.txt";
    std::ofstream(linkFile) << address << "\n";

    for (const std::string& script : {link, address, linkFile.string()}) {
      const Replayed replayed = Replay(script, "link");
      EXPECT_TRUE(replayed.png == expected.png) << session << " as " << script << ": the pictures differ";
      EXPECT_EQ(replayed.json, expected.json) << session << " as " << script;
    }
    // A link's link is the same link: reading one loses nothing.
    EXPECT_EQ(LinkOf(link), link) << session;
  }
}

// The payload of a link whose packed form is these bytes, sealed with their
// check unless told otherwise.
std::string LinkOfBytes(std::vector<std::uint8_t> bytes, bool seal = true) {
  if (seal) {
    const std::uint32_t check = run_link::Checksum(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
  }
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = bytes.data();
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return "#run=" + run_link::ToBase64Url(out);
}

TEST_F(ReplayLink, ABadLinkExitsTwoWithOneLineAndRunsNothing) {
  const std::string good = LinkOf(std::string(TOLVANE_REPLAY_FIXTURES) + "/sessions/sixty_taps.txt");
  std::string changed = good;
  const std::size_t middle = good.size() / 2;
  changed[middle] = changed[middle] == 'Q' ? 'R' : 'Q';
  // seed 5, then the events' count and the events
  const auto packed = [](std::uint8_t format, std::uint8_t rules, const std::vector<std::uint8_t>& rest) {
    std::vector<std::uint8_t> bytes = {format, rules, 5};
    for (const std::uint8_t byte : rest) bytes.push_back(byte);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string link;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"cut short", good.substr(0, good.size() - 10), "the link is cut short"},
      {"a changed character", changed, ""},
      {"not base64url", good.substr(0, 20) + "*" + good.substr(21),
       "the link holds a character that is not base64url at 21"},
      {"a newer format", LinkOfBytes(packed(2, 1, {1, 6})), "the link is for a newer version of Tolvane (format 2)"},
      {"other rules", LinkOfBytes(packed(1, 2, {1, 6})),
       "the link's run was played under other rules (rule version 2)"},
      {"inflates past the bound", LinkOfBytes(std::vector<std::uint8_t>(3u << 20, 6), false),
       "the link's payload inflates past 1 MiB"},
      {"fewer events than counted", LinkOfBytes(packed(1, 1, {3, 6, 6})), "the link is cut short"},
      {"more events than counted", LinkOfBytes(packed(1, 1, {1, 6, 6})),
       "the link holds more than the 1 events it counts"},
      {"off the picture", LinkOfBytes(packed(1, 1, {2, 3, 250, 10, 6})),
       "the link's event 1 lies off the picture (250, 10)"},
      {"longer than 64 KB", good + std::string(64 * 1024, 'A'), "the link is longer than 64 KB"},
  };
  const fs::path png = folder / "out.png";
  for (const Case& c : cases) {
    for (const std::string option : {"--script", "--link"}) {
      std::vector<std::string> arguments = {option, c.link};
      if (option == "--script") arguments.insert(arguments.end(), {"--png", png.string()});
      const Outcome run = Tool(arguments);
      EXPECT_EQ(run.exitCode, 2) << c.what << " " << option;
      if (c.reason.empty()) {
        EXPECT_TRUE(run.err.starts_with("tolvane-replay: the link ")) << c.what << ": " << run.err;
      } else {
        EXPECT_EQ(run.err, "tolvane-replay: " + c.reason + "\n") << c.what << " " << option;
      }
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": one line";
      EXPECT_EQ(run.out, "") << c.what;
      EXPECT_FALSE(fs::exists(png)) << c.what << ": nothing ran";
    }
  }
  // In a file, the reason names the file.
  const fs::path file = folder / "cut.txt";
  std::ofstream(file) << good.substr(0, good.size() - 10) << "\n";
  EXPECT_EQ(Tool({"--script", file.string()}).err, "tolvane-replay: " + file.string() + ": the link is cut short\n");
}

TEST_F(ReplayLink, LinkOptionsGoTogetherOnlyAsTheHelpSays) {
  const std::string record = std::string(TOLVANE_REPLAY_FIXTURES) + "/recorded.txt";
  EXPECT_EQ(Tool({"--link", record, "--script", record}).exitCode, 2);
  EXPECT_EQ(Tool({"--link", record, "--png", (folder / "x.png").string()}).exitCode, 2);
  EXPECT_EQ(Tool({"--script", record, "--base", "https://games.example/"}).exitCode, 2);
  // --seed wins over the link's own seed, as over a record's first line.
  const std::string link = LinkOf(record);
  EXPECT_NE(LinkOf(link, {"--seed", "7"}), link);
  EXPECT_EQ(LinkOf(LinkOf(link, {"--seed", "7"}), {"--seed", "42"}), link);
}

}  // namespace
