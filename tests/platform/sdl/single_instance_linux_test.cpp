// What only the Linux single-instance socket is held to beyond the shared
// cases (tests/platform/common/single_instance_test.cpp): the listener's
// thread is really gone once it stops, as the process's task list shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/common/single_instance.h"

namespace {

std::size_t Threads() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST(SingleInstanceOnLinux, StopGivesTheThreadBack) {
  const std::string name = single_instance::SocketName("TEST" + std::to_string(getpid()) + "-thread", getuid());
  const std::size_t threads = Threads();
  {
    single_instance::Listener running;
    ASSERT_EQ(running.Start(name, nullptr), single_instance::StartResult::Listening);
    const int silent = single_instance::Connect(name);
    ASSERT_GE(silent, 0);
    EXPECT_EQ(Threads(), threads + 1);
    running.Stop();
    single_instance::Disconnect(silent);
  }
  EXPECT_EQ(Threads(), threads);
}

}  // namespace
