// The desktop's session record file (tolvane --record FILE): nothing is
// touched until the program plays; then only a regular file is written,
// emptied first, holding the seed line and each event as a whole line at
// once; a write that fails ends the record on a whole line and says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/session_record.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class SessionRecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = ::testing::TempDir() + "session-record-" + std::to_string(getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = folder + "/record.txt";
  }
  void TearDown() override {
    sdl_backend::StopRecord();
    fs::remove_all(folder);
  }
  std::string folder;
  std::string path;
};

TEST_F(SessionRecordFile, TouchesNothingUntilThisCopyPlays) {
  std::ofstream(path) << "down 1 1\n";  // a running copy's record so far
  sdl_backend::PrepareRecord(path, 42);
  sdl_backend::PrepareRecord(folder + "/new.txt", 42);
  sdl_backend::StopRecord();  // a second start ends here
  EXPECT_EQ(Contents(path), "down 1 1\n");
  EXPECT_FALSE(fs::exists(folder + "/new.txt")) << "a second start creates no file";
}

TEST_F(SessionRecordFile, WritesTheSeedThenEachEventAsItComes) {
  sdl_backend::PrepareRecord(path, 4294967295u);
  ASSERT_EQ(sdl_backend::StartRecord(), "");
  EXPECT_EQ(Contents(path), "# seed 4294967295\n");
  sdl_backend::RecordInput(WM_LBUTTONDOWN, MAKELPARAM(0, 319));
  // Each line is in the file before the next event, with no flush asked for.
  EXPECT_EQ(Contents(path), "# seed 4294967295\ndown 0 319\n");
  sdl_backend::RecordInput(WM_LBUTTONUP, MAKELPARAM(239, 0));
  sdl_backend::RecordInput(WM_KILLFOCUS);
  sdl_backend::RecordInput(WM_USER);
  sdl_backend::RecordInput(WM_CLOSE);
  EXPECT_EQ(Contents(path), "# seed 4294967295\ndown 0 319\nup 239 0\nkillfocus\nrestore\nclose\n");
  EXPECT_FALSE(sdl_backend::RecordRefused());
}

// Today's record is shorter than the one it replaces: nothing of the older
// one may follow it.
TEST_F(SessionRecordFile, ReplacesALongerOlderFileWhole) {
  std::ofstream(path) << "# seed 1\n" << std::string(4000, 'x') << "\ntap 5 5\n";
  sdl_backend::PrepareRecord(path, 9);
  ASSERT_EQ(sdl_backend::StartRecord(), "");
  sdl_backend::RecordInput(WM_CLOSE);
  EXPECT_EQ(Contents(path), "# seed 9\nclose\n");
}

TEST_F(SessionRecordFile, NamesAFileItCannotWrite) {
  sdl_backend::PrepareRecord(folder + "/missing/game.txt", 1);
  const std::string refusal = sdl_backend::StartRecord();
  EXPECT_EQ(refusal, "tolvane: cannot record to " + folder + "/missing/game.txt: No such file or directory");
  EXPECT_TRUE(sdl_backend::RecordRefused());
  sdl_backend::RecordInput(WM_CLOSE);  // nothing to write to: no crash
}

// Only a regular file is written. Each of these is refused at once, with its
// kind named, and left exactly as it was; a named pipe with no reader does
// not hold up the start (the test would hang here if it did).
TEST_F(SessionRecordFile, RefusesWhatIsNotARegularFile) {
  const std::string target = folder + "/someone-elses.txt";
  std::ofstream(target) << std::string(2080, 'k');
  fs::create_symlink(target, folder + "/link");
  fs::create_symlink(folder + "/nowhere.txt", folder + "/dangling");
  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
  fs::create_directory(folder + "/folder");
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {
      {folder + "/link", "a symbolic link"},
      {folder + "/dangling", "a symbolic link"},
      {folder + "/pipe", "a named pipe"},
      {folder + "/folder", "a folder"},
      {"/dev/full", "a device"},
      {"/dev/null", "a device"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.path);
    sdl_backend::PrepareRecord(each.path, 3);
    EXPECT_EQ(sdl_backend::StartRecord(),
              "tolvane: cannot record to " + each.path + ": not a regular file (" + each.kind + ")");
    EXPECT_TRUE(sdl_backend::RecordRefused());
    sdl_backend::StopRecord();
  }
  EXPECT_EQ(Contents(target), std::string(2080, 'k')) << "the link's target is untouched";
  EXPECT_FALSE(fs::exists(folder + "/nowhere.txt")) << "nothing is created through a dangling link";
}

// Under a file-size limit the record ends on a whole line and says once why
// it stopped, and the program lives on (SIGXFSZ would have ended it). Run in
// a child process: the limit and the signal are the whole process's.
TEST_F(SessionRecordFile, AFileSizeLimitEndsTheRecordOnAWholeLine) {
  const std::string errors = folder + "/stderr.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorFile < 0 || dup2(errorFile, STDERR_FILENO) < 0) _exit(90);
    const rlimit limit{303, 303};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
    sdl_backend::PrepareRecord(path, 77);
    if (!sdl_backend::StartRecord().empty()) _exit(92);
    for (WORD i = 0; i < 100; ++i) {
      const LPARAM at = MAKELPARAM(100 + i, 200 + i);
      sdl_backend::RecordInput(WM_LBUTTONDOWN, at);
      sdl_backend::RecordInput(WM_LBUTTONUP, at);
    }
    sdl_backend::StopRecord();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);

  const std::string record = Contents(path);
  EXPECT_LE(record.size(), 303u);
  EXPECT_GT(record.size(), 250u) << "every whole line that fitted is kept";
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back(), '\n');
  EXPECT_EQ(record.rfind("# seed 77\ndown 100 200\nup 100 200\n", 0), 0u);
  EXPECT_EQ(Contents(errors), "tolvane: recording stopped: " + path + ": File too large\n");
}

}  // namespace
