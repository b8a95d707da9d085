// Where the portable single-instance socket lives: a folder the user alone
// can enter (the session's runtime folder, or one of the user's own in the
// temporary folder), never one that someone else made or that others may
// enter, and nothing left in it once the listener stops.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/common/single_instance.h"

namespace {

namespace fs = std::filesystem;

using single_instance::Listener;
using single_instance::StartResult;

// A scratch folder set as TMPDIR (and XDG_RUNTIME_DIR cleared) for one test.
class SingleInstanceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tolvane-folder-test-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", root_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TMPDIR");
    fs::remove_all(root_);
  }
  // The folder the sockets go to when TMPDIR is the scratch folder.
  fs::path UserFolder() const { return root_ / ("tolvane-" + std::to_string(geteuid())); }
  static std::string Name() { return single_instance::SocketName("TEST" + std::to_string(getpid()), getuid()); }

  fs::path root_;
};

TEST_F(SingleInstanceFolder, MadePrivateAndLeftEmptyAfterStop) {
  {
    Listener running;
    ASSERT_EQ(running.Start(Name(), nullptr), StartResult::Listening);
    struct stat status {};
    ASSERT_EQ(lstat(UserFolder().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_socket(UserFolder() / Name()));
    const int connection = single_instance::Connect(Name());
    EXPECT_GE(connection, 0);
    single_instance::Disconnect(connection);
  }
  EXPECT_TRUE(fs::is_empty(UserFolder())) << "the socket and its lock file are removed";
}

// A folder of that name that others may enter, that is a link, or that
// another user made could let someone else listen in the program's place or
// reach its socket: the guard is then off (Failed: the game plays on alone).
TEST_F(SingleInstanceFolder, AFolderNotTheUsersAloneIsNotUsed) {
  const struct {
    const char* what;
    void (*make)(const fs::path& folder, const fs::path& root);
  } cases[] = {
      {"open to others", [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         chmod(folder.c_str(), 0777);
       }},
      {"readable by its group", [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         chmod(folder.c_str(), 0740);
       }},
      {"a link to a private folder", [](const fs::path& folder, const fs::path& root) {
         fs::create_directory(root / "elsewhere");
         chmod((root / "elsewhere").c_str(), 0700);
         fs::create_directory_symlink(root / "elsewhere", folder);
       }},
      {"a plain file", [](const fs::path& folder, const fs::path&) {
         std::FILE* file = std::fopen(folder.c_str(), "w");
         if (file != nullptr) std::fclose(file);
       }},
  };
  for (const auto& each : cases) {
    fs::remove_all(UserFolder());
    fs::remove_all(root_ / "elsewhere");
    each.make(UserFolder(), root_);
    Listener running;
    EXPECT_EQ(running.Start(Name(), nullptr), StartResult::Failed) << each.what;
    EXPECT_EQ(single_instance::Connect(Name()), -1) << each.what;
  }
  if (geteuid() == 0) {
    fs::remove_all(UserFolder());
    fs::create_directory(UserFolder());
    chmod(UserFolder().c_str(), 0700);
    ASSERT_EQ(chown(UserFolder().c_str(), 65534, 65534), 0);
    Listener running;
    EXPECT_EQ(running.Start(Name(), nullptr), StartResult::Failed) << "made by another user";
  }
}

// The session's runtime folder is used when it is the user's alone, and
// passed over (for the temporary folder) when it is not.
TEST_F(SingleInstanceFolder, TheRuntimeFolderWhenItIsPrivate) {
  const fs::path runtime = root_ / "runtime";
  fs::create_directory(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  for (const auto mode : {0700, 0755}) {
    chmod(runtime.c_str(), static_cast<mode_t>(mode));
    Listener running;
    ASSERT_EQ(running.Start(Name(), nullptr), StartResult::Listening);
    EXPECT_EQ(fs::is_socket(runtime / Name()), mode == 0700) << std::oct << mode;
    EXPECT_EQ(fs::is_socket(UserFolder() / Name()), mode != 0700) << std::oct << mode;
  }
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
