// The session record of tolvane --record: the file is left as it was until the
// program owns its window (a second start must not truncate the running copy's
// record), then holds the seed line and each event as a whole line at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/session_record.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class SessionRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    path = ::testing::TempDir() + "session-record-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << "down 1 1\n";  // a running copy's record so far
  }
  void TearDown() override {
    sdl_backend::StopRecord();
    std::remove(path.c_str());
  }
  std::string path;
};

TEST_F(SessionRecord, LeavesTheFileAloneUntilTheWindowIsOurs) {
  ASSERT_EQ(sdl_backend::PrepareRecord(path, 42), "");
  sdl_backend::StopRecord();  // the second start ends here
  EXPECT_EQ(Contents(path), "down 1 1\n");
}

TEST_F(SessionRecord, WritesTheSeedThenEachEventAsItComes) {
  ASSERT_EQ(sdl_backend::PrepareRecord(path, 4294967295u), "");
  sdl_backend::StartRecord();
  EXPECT_EQ(Contents(path), "# seed 4294967295\n");
  sdl_backend::RecordPen(true, MAKELPARAM(0, 319));
  // Each line is in the file before the next event, with no flush asked for.
  EXPECT_EQ(Contents(path), "# seed 4294967295\ndown 0 319\n");
  sdl_backend::RecordPen(false, MAKELPARAM(239, 0));
  sdl_backend::RecordEvent("killfocus");
  sdl_backend::RecordEvent("restore");
  sdl_backend::RecordEvent("close");
  EXPECT_EQ(Contents(path), "# seed 4294967295\ndown 0 319\nup 239 0\nkillfocus\nrestore\nclose\n");
}

TEST_F(SessionRecord, NamesAFileItCannotWrite) {
  const std::string error = sdl_backend::PrepareRecord(path + ".missing/game.txt", 1);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  sdl_backend::StartRecord();  // nothing to start: no file, no crash
  sdl_backend::RecordEvent("close");
}

}  // namespace
