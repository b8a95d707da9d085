// The single-instance socket: one holder per name, the restore request carried
// from a second start to the running copy, everything else ignored, other
// users kept out, and no lock left behind by a process that was killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/single_instance.h"

namespace {

using single_instance::Connect;
using single_instance::Listener;
using single_instance::Outcome;
using single_instance::StartResult;

// A name no other test process uses, even when CTest runs cases side by side.
std::string UniqueName(const char* suffix) {
  return single_instance::SocketName("TEST" + std::to_string(getpid()) + "-" + suffix, getuid());
}

// Collects the listener's outcomes and lets the test wait for them in order.
class Outcomes {
 public:
  Listener::Handler Handler() {
    return [this](Outcome outcome) {
      {
        std::lock_guard lock(mutex_);
        seen_.push_back(outcome);
      }
      changed_.notify_all();
    };
  }
  std::vector<Outcome> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return seen_.size() >= count; });
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Outcome> seen_;
};

// A client that sends raw bytes, as a stray or hostile program might; no
// check of who listens. A listener that drops the peer unread may make the
// sending fail, which `dropped` allows.
void SendRaw(const std::string& name, const std::string& bytes, bool dropped = false) {
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(connection, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  ASSERT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), length), 0);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0 && dropped) break;
    ASSERT_GT(wrote, 0);
    sent += static_cast<std::size_t>(wrote);
  }
  close(connection);
}

TEST(SingleInstance, NameIsPerClassAndUser) {
  EXPECT_EQ(single_instance::SocketName("TOLVANE", 1000), "tolvane-TOLVANE-1000");
  EXPECT_NE(single_instance::SocketName("TOLVANE", 1000), single_instance::SocketName("TOLVANE", 1001));
}

TEST(SingleInstance, SecondStartReachesTheRunningCopy) {
  const std::string name = UniqueName("restore");
  EXPECT_EQ(Connect(name), -1) << "nothing runs yet";
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  const int connection = Connect(name);
  ASSERT_GE(connection, 0);
  EXPECT_TRUE(single_instance::SendRestore(connection));
  EXPECT_EQ(outcomes.WaitFor(1), std::vector<Outcome>{Outcome::Restore});
}

TEST(SingleInstance, OneHolderAtATimeAndTheNameIsFreeAfterStop) {
  const std::string name = UniqueName("holder");
  Listener first;
  Listener second;
  ASSERT_EQ(first.Start(name, nullptr), StartResult::Listening);
  EXPECT_EQ(second.Start(name, nullptr), StartResult::InUse);
  first.Stop();
  EXPECT_EQ(Connect(name), -1);
  EXPECT_EQ(second.Start(name, nullptr), StartResult::Listening);
}

TEST(SingleInstance, AnythingButTheOneRequestIsIgnored) {
  const std::string name = UniqueName("garbage");
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  const std::string strays[] = {
      "",                    // connected and left without a word (what FindWindowW alone does)
      "restore",             // cut short
      "RESTORE\n",           // not the request
      "restore\nrestore\n",  // the request twice
      "restore\nx",          // the request with more after it
      std::string(4096, 'r'),
  };
  for (const std::string& stray : strays) SendRaw(name, stray);
  single_instance::Disconnect(Connect(name));
  SendRaw(name, "restore\n");
  std::vector<Outcome> expected(std::size(strays) + 1, Outcome::BadRequest);
  expected.push_back(Outcome::Restore);
  EXPECT_EQ(outcomes.WaitFor(expected.size()), expected);
}

// Starts a child process that holds the name (as another user if asked) and
// returns its id once it listens; -1 if it could not.
pid_t StartHolder(const std::string& name, bool asAnotherUser) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t holder = fork();
  if (holder == 0) {
    if (asAnotherUser && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    Listener listener;
    const char ok = listener.Start(name, nullptr) == StartResult::Listening ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char ok = 0;
  const bool listening = holder > 0 && read(ready[0], &ok, 1) == 1 && ok == 'y';
  close(ready[0]);
  close(ready[1]);
  return listening ? holder : -1;
}

void Kill(pid_t process) {
  kill(process, SIGKILL);
  int status = 0;
  waitpid(process, &status, 0);
}

TEST(SingleInstance, KilledHolderLeavesNoLock) {
  const std::string name = UniqueName("killed");
  const pid_t holder = StartHolder(name, false);
  ASSERT_GT(holder, 0);
  Listener second;
  EXPECT_EQ(second.Start(name, nullptr), StartResult::InUse);
  Kill(holder);
  EXPECT_EQ(second.Start(name, nullptr), StartResult::Listening) << "the killed holder's name came back";
}

TEST(SingleInstance, AnotherUsersRequestIsDroppedAndTheirListenerIsNotTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string name = UniqueName("foreign");
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  const pid_t sender = fork();
  ASSERT_GE(sender, 0);
  if (sender == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    SendRaw(name, "restore\n", true);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(sender, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(outcomes.WaitFor(1), std::vector<Outcome>{Outcome::ForeignUser});
  running.Stop();

  // A name squatted by another user does not pass for a running copy.
  const pid_t squatter = StartHolder(name, true);
  ASSERT_GT(squatter, 0);
  EXPECT_EQ(Connect(name), -1);
  Kill(squatter);
}

}  // namespace
