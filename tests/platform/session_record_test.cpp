// The session record shared by every backend: the replay tool's words, whole
// lines only whatever a write does, and one report, with its reason, when
// recording stops on a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/session_record.h"

namespace {

using session_record::MemorySink;
using session_record::Recorder;
using session_record::Sink;

std::vector<std::string> reports;
void Remember(const std::string& line) { reports.push_back(line); }

// A file on a disk with `room` bytes left: a write takes what fits and then
// fails as a full disk does; a cut can be made to fail too.
class DiskSink : public Sink {
 public:
  explicit DiskSink(std::size_t room, std::string before = "") : text(std::move(before)), room_(room) {}

  std::size_t Write(std::string_view bytes, std::string& reason) override {
    const std::size_t taken = std::min(bytes.size(), room_ - std::min(room_, text.size()));
    text.append(bytes.substr(0, taken));
    if (taken < bytes.size()) reason = "No space left on device";
    return taken;
  }
  bool Truncate(std::size_t length, std::string& reason) override {
    if (!cutWorks) {
      reason = "Input/output error";
      return false;
    }
    text.resize(std::min(length, text.size()));
    return true;
  }

  std::string text;
  bool cutWorks = true;

 private:
  std::size_t room_;
};

class SessionRecord : public ::testing::Test {
 protected:
  void SetUp() override { reports.clear(); }

  // A short session with every kind of input, and messages that are not inputs.
  static void Play(Recorder& recorder) {
    recorder.Input(WM_LBUTTONDOWN, MAKELPARAM(0, 319));
    recorder.Input(WM_PAINT);
    recorder.Input(WM_LBUTTONUP, MAKELPARAM(239, 0));
    recorder.Input(WM_KEYDOWN, 'H');
    recorder.Input(WM_KILLFOCUS);
    recorder.Input(WM_USER);
    recorder.Input(WM_DESTROY);
    recorder.Input(WM_LBUTTONDOWN, MAKELPARAM(123, 45));
    recorder.Input(WM_LBUTTONUP, MAKELPARAM(123, 45));
    recorder.Input(WM_CLOSE);
  }
};

constexpr const char* WholeSession =
    "# seed 4294967295\ndown 0 319\nup 239 0\nkillfocus\nrestore\ndown 123 45\nup 123 45\nclose\n";

TEST_F(SessionRecord, WritesTheSeedThenEachInputInTheReplayToolsWords) {
  MemorySink sink;
  Recorder recorder(Remember);
  ASSERT_TRUE(recorder.Start(sink, "the page's record", 4294967295u));
  EXPECT_EQ(sink.Text(), "# seed 4294967295\n");
  Play(recorder);
  EXPECT_EQ(sink.Text(), WholeSession);
  EXPECT_EQ(recorder.Length(), sink.Text().size());
  EXPECT_TRUE(reports.empty());
  recorder.Stop();
  recorder.Input(WM_CLOSE);
  EXPECT_EQ(sink.Text(), WholeSession) << "nothing after the end";
  EXPECT_TRUE(reports.empty()) << "a stop at the end is not a failure";
}

// Whatever the byte at which the disk fills (the seed line included), the
// record holds whole lines only, is the session's beginning, and the player
// is told once, with the reason.
TEST_F(SessionRecord, AFullDiskLeavesWholeLinesAndOneReport) {
  const std::string whole = WholeSession;
  for (std::size_t room = 0; room < whole.size(); ++room) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    reports.clear();
    DiskSink sink(room);
    Recorder recorder(Remember);
    recorder.Start(sink, "/games/session.txt", 4294967295u);
    Play(recorder);
    recorder.Input(WM_LBUTTONDOWN, MAKELPARAM(1, 1));  // after the failure: nothing more
    const std::size_t lastEnd = room == 0 ? std::string::npos : whole.rfind('\n', room - 1);
    const std::size_t kept = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    EXPECT_EQ(sink.text, whole.substr(0, kept));
    EXPECT_EQ(recorder.Length(), kept);
    EXPECT_FALSE(recorder.Recording());
    EXPECT_TRUE(recorder.Failed());
    EXPECT_EQ(reports, std::vector<std::string>{"tolvane: recording stopped: /games/session.txt: No space left on device"});
  }
}

TEST_F(SessionRecord, StartingOverAnOlderLongerRecordLeavesNothingOfIt) {
  DiskSink sink(1000, "# seed 1\ndown 10 10\nup 10 10\ndown 20 20\nup 20 20\nclose\n");
  Recorder recorder(Remember);
  ASSERT_TRUE(recorder.Start(sink, "old.txt", 7));
  recorder.Input(WM_CLOSE);
  EXPECT_EQ(sink.text, "# seed 7\nclose\n");
}

TEST_F(SessionRecord, ARecordThatCannotBeEmptiedIsNotWrittenAndSaysSo) {
  DiskSink sink(1000, "down 1 1\n");
  sink.cutWorks = false;
  Recorder recorder(Remember);
  EXPECT_FALSE(recorder.Start(sink, "old.txt", 7));
  recorder.Input(WM_CLOSE);
  EXPECT_EQ(sink.text, "down 1 1\n") << "no seed line after a tail that stayed";
  EXPECT_EQ(reports, std::vector<std::string>{"tolvane: recording stopped: old.txt: Input/output error"});
}

// When even the cut fails, the report says that the last line may be partial:
// the record is never said to be sound when it is not.
TEST_F(SessionRecord, AHalfLineThatCannotBeTakenBackIsReportedToo) {
  DiskSink sink(12);
  Recorder recorder(Remember);
  ASSERT_TRUE(recorder.Start(sink, "r.txt", 1));
  sink.cutWorks = false;
  recorder.Input(WM_LBUTTONDOWN, MAKELPARAM(100, 100));
  EXPECT_EQ(sink.text, "# seed 1\ndow");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "tolvane: recording stopped: r.txt: No space left on device; its last line could not be "
                        "taken back (Input/output error)");
}

TEST_F(SessionRecord, TheMemoryRecordStopsAtItsLimitOnAWholeLine) {
  MemorySink sink(20);
  Recorder recorder(Remember);
  ASSERT_TRUE(recorder.Start(sink, "the page's record", 5));
  recorder.Input(WM_LBUTTONDOWN, MAKELPARAM(1, 2));
  recorder.Input(WM_LBUTTONUP, MAKELPARAM(1, 2));
  EXPECT_EQ(sink.Text(), "# seed 5\ndown 1 2\n");
  EXPECT_EQ(reports, std::vector<std::string>{"tolvane: recording stopped: the page's record: the record is full (20 bytes)"});
}

}  // namespace
