// The single-instance socket: one holder per name, the restore request carried
// from a second start to the running copy, everything else ignored, other
// users kept out, and no lock left behind by a process that was killed. The
// listener is the shared one, over whichever system calls the build chose
// (Linux's abstract socket, or the portable socket file), so the same cases
// hold both to the same behaviour.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <future>
#include <cstring>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "platform/common/single_instance.h"
#include "platform/common/single_instance_system.h"

namespace {

// How long a wait for a state may take before the test calls it lost. A real
// second start is answered in a fraction of a second; this only keeps a stuck
// listener from hanging the suite.
constexpr std::chrono::seconds GiveUpAfter{30};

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
  // Waits until the outcome has been seen, giving up after a long while (the
  // listener would then be stuck behind something); true if it came.
  bool WaitForOne(Outcome outcome) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, GiveUpAfter, [&] { return std::count(seen_.begin(), seen_.end(), outcome) > 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Outcome> seen_;
};

// A connection made without any check of who listens, as a stray or hostile
// program might make it; -1 if none could be made.
int RawConnect(const single_instance::system::Address& address) {
  const int connection = single_instance::system::NewSocket(false);
  if (connection < 0) return -1;
  if (connect(connection, address.Get(), address.length) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

int RawConnect(const std::string& name) {
  single_instance::system::Address address;
  return single_instance::system::AddressOf(name, address) ? RawConnect(address) : -1;
}

// Sends the bytes whole; false if the peer stopped taking them.
bool SendAll(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = single_instance::system::SendQuietly(connection, bytes.data() + sent, bytes.size() - sent);
    if (wrote <= 0) return false;
    sent += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A client that sends raw bytes.
void SendRaw(const std::string& name, const std::string& bytes) {
  const int connection = RawConnect(name);
  ASSERT_GE(connection, 0);
  EXPECT_TRUE(SendAll(connection, bytes));
  close(connection);
}

// Connections that stay open without a word until the test lets them go.
class SilentPeers {
 public:
  SilentPeers(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) {
      const int connection = RawConnect(name);
      if (connection >= 0) connections_.push_back(connection);
    }
  }
  ~SilentPeers() {
    for (const int connection : connections_) close(connection);
  }
  std::size_t size() const { return connections_.size(); }
  // How many of them the listener has let go: their reads see the end (or a
  // reset, for one still waiting to be accepted when the listener stopped).
  std::size_t DroppedByTheListener() const {
    std::size_t dropped = 0;
    for (const int connection : connections_) {
      char byte = 0;
      const ssize_t got = recv(connection, &byte, 1, MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) ++dropped;
    }
    return dropped;
  }

 private:
  std::vector<int> connections_;
};

// This process's open descriptors, as the system lists them.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/dev/fd")) ++count;
  return count;
}

TEST(SingleInstance, NameIsPerClassAndUser) {
  EXPECT_EQ(single_instance::SocketName("TOLVANE", 1000), "tolvane-TOLVANE-1000");
  EXPECT_NE(single_instance::SocketName("TOLVANE", 1000), single_instance::SocketName("TOLVANE", 1001));
}

// Every spelling X reads as one display gives one name, so two copies
// started with different spellings of one desktop find each other; another
// display or another host does not.
TEST(SingleInstance, DisplayIsNamedAsXResolvesIt) {
  const struct {
    const char* display;
    const char* key;
  } cases[] = {
      {":184", ":184"},
      {":184.0", ":184"},
      {":184.1", ":184"},
      {":0184", ":184"},
      {"unix:184", ":184"},
      {"unix:184.1", ":184"},
      {"unix/:184", ":184"},
      {"unix/unix:184.0", ":184"},
      {"localhost:184", ":184"},  // TCP to this machine: the same X server, on port 6184
      {"LocalHost:184.0", ":184"},
      {"127.0.0.1:184", ":184"},
      {"[::1]:184", ":184"},
      {"tcp/localhost:184", ":184"},
      {"gamebox:184", ":184"},  // this machine by its own name
      {":185", ":185"},
      {":18", ":18"},
      {"otherbox:184", "otherbox:184"},
      {"OtherBox:184.2", "otherbox:184"},
      {"tcp/otherbox:184", "otherbox:184"},
      {"wayland-0", "wayland-0"},  // not X's: kept as it is
      {":", ":"},
      {":x", ":x"},
      {":184.", ":184."},
      {":184.0x", ":184.0x"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(single_instance::DisplayKey(each.display, "GameBox"), each.key) << each.display;
  }
  EXPECT_EQ(single_instance::DisplayKey("gamebox:1", ""), "gamebox:1") << "no host name known";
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

// A crowd of connections held open without a word (a stuck or hostile local
// program) must not queue ahead of a real second start; each of them is still
// settled in the end, by shedding or by its deadline.
TEST(SingleInstance, SilentCrowdDoesNotHoldUpASecondStart) {
  const std::string name = UniqueName("crowd");
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  const SilentPeers crowd(name, 500);
  ASSERT_EQ(crowd.size(), 500u);
  const int connection = Connect(name);
  ASSERT_GE(connection, 0);
  EXPECT_TRUE(single_instance::SendRestore(connection));
  EXPECT_TRUE(outcomes.WaitForOne(Outcome::Restore)) << "the restore request was not answered";

  std::vector<Outcome> seen = outcomes.WaitFor(crowd.size() + 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Outcome::Restore), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Outcome::BadRequest), 500);
  EXPECT_EQ(crowd.DroppedByTheListener(), crowd.size()) << "every silent peer is let go";
}

// Stopping the listener while it holds silent and half-sent connections gives
// back every descriptor (the thread's own end is joined: Running() is false).
TEST(SingleInstance, StopLeavesNoDescriptor) {
  const std::string name = UniqueName("leak");
  const std::size_t descriptors = OpenDescriptors();
  {
    Outcomes outcomes;
    Listener running;
    ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
    SilentPeers crowd(name, 100);
    ASSERT_EQ(crowd.size(), 100u);
    const int halfSent = RawConnect(name);
    ASSERT_GE(halfSent, 0);
    ASSERT_TRUE(SendAll(halfSent, "rest"));
    running.Stop();
    EXPECT_FALSE(running.Running());
    EXPECT_EQ(crowd.DroppedByTheListener(), crowd.size());
    close(halfSent);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

// Connects and hangs up as fast as it can on a few threads until stopped: a
// steady flood from a stuck or hostile local program.
class Flood {
 public:
  explicit Flood(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
      threads_.emplace_back([this, name] {
        while (!stop_) {
          const int connection = RawConnect(name);
          if (connection >= 0) {
            close(connection);
            ++made_;
          }
        }
      });
    }
  }
  ~Flood() { Stop(); }
  void Stop() {
    stop_ = true;
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }
  std::size_t Made() const { return made_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> made_{0};
  std::vector<std::thread> threads_;
};

// Through a flood that never ends, a second start is still answered and the
// listener still stops when asked: it takes a few connections each time it
// wakes and then looks at everything else again.
TEST(SingleInstance, AFloodOfConnectionsHoldsUpNeitherARequestNorTheStop) {
  const std::string name = UniqueName("flood");
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  Flood flood(name);
  outcomes.WaitFor(200);  // the flood is on
  const int connection = Connect(name);
  ASSERT_GE(connection, 0);
  EXPECT_TRUE(single_instance::SendRestore(connection));
  EXPECT_TRUE(outcomes.WaitForOne(Outcome::Restore)) << "the restore request was not answered in the flood";

  auto stopped = std::async(std::launch::async, [&running] { running.Stop(); });
  const bool stoppedInTheFlood = stopped.wait_for(GiveUpAfter) == std::future_status::ready;
  const std::size_t made = flood.Made();
  flood.Stop();  // lets a listener stuck in its accept loop out, so the test ends either way
  stopped.wait();
  EXPECT_TRUE(stoppedInTheFlood) << "the listener kept accepting (" << made << " connections) instead of stopping";
}

// CPU time this process has used, in seconds.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// With every descriptor taken, a waiting connection cannot be accepted and
// the socket stays readable: the listener must wait, not spin, and take the
// connection once a descriptor is free again. In a child process, whose
// descriptor limit is lowered; the parent is the second start.
TEST(SingleInstance, OutOfDescriptorsTheListenerWaitsInsteadOfSpinning) {
  const std::string name = UniqueName("nofile");
  int toChild[2];
  int toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Reports: 'l' listening, then after the parent's 'c' (connected):
    // 'q' quiet or 's' spinning, then 'r' once the request came (or 'x').
    const auto say = [&](char what) { return write(toParent[1], &what, 1) == 1; };
    const auto hear = [&] {
      char what = 0;
      return read(toChild[0], &what, 1) == 1 ? what : '\0';
    };
    std::mutex mutex;
    std::condition_variable changed;
    bool restored = false;
    Listener listener;
    const auto handler = [&](Outcome outcome) {
      std::lock_guard lock(mutex);
      if (outcome == Outcome::Restore) restored = true;
      changed.notify_all();
    };
    if (listener.Start(name, handler) != StartResult::Listening) _exit(90);
    // Take every descriptor left under a low limit.
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(91);
    std::vector<int> filler;
    for (int descriptor; (descriptor = dup(toChild[0])) >= 0;) filler.push_back(descriptor);
    if (!say('l') || hear() != 'c') _exit(92);
    // A spinning listener burns all the time the machine gives it (still a
    // tenth of a core or more on a heavily loaded one); a waiting one about
    // a millisecond.
    const double before = ProcessCpuSeconds();
    // A window of measure, not a wait for a state: a busy machine only gives
    // a spinning listener less time, never a waiting one more.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double used = ProcessCpuSeconds() - before;
    if (!say(used < 0.05 ? 'q' : 's')) _exit(93);
    for (const int descriptor : filler) close(descriptor);
    std::unique_lock lock(mutex);
    const bool came = changed.wait_for(lock, GiveUpAfter, [&] { return restored; });
    lock.unlock();
    say(came ? 'r' : 'x');
    listener.Stop();
    _exit(0);
  }
  close(toChild[0]);
  close(toParent[1]);
  const auto hear = [&] {
    char what = 0;
    return read(toParent[0], &what, 1) == 1 ? what : '\0';
  };
  ASSERT_EQ(hear(), 'l');
  const int connection = RawConnect(name);  // waits in the backlog: nothing to accept it with
  ASSERT_GE(connection, 0);
  ASSERT_TRUE(SendAll(connection, std::string(single_instance::RestoreRequest)));
  shutdown(connection, SHUT_WR);
  ASSERT_EQ(write(toChild[1], "c", 1), 1);
  EXPECT_EQ(hear(), 'q') << "the listener spun while it had no descriptor to accept with";
  EXPECT_EQ(hear(), 'r') << "the request was not taken once descriptors were free";
  close(connection);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  close(toChild[1]);
  close(toParent[0]);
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

// A second start whose running copy hangs up before the request is written
// must not be killed by SIGPIPE: the send fails, and the program goes on,
// whatever the program has made of the signal.
TEST(SingleInstance, SendingToAPeerThatHasGoneFailsWithoutASignal) {
  for (const auto action : {SIG_DFL, SIG_IGN}) {
    const auto old = signal(SIGPIPE, action);
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    close(ends[1]);
    errno = 0;
    EXPECT_EQ(single_instance::system::SendQuietly(ends[0], "restore\n", 8), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[0]);
    signal(SIGPIPE, old);  // a SIGPIPE that got through would have ended the test
  }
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

// Another user's connection never counts as a restore: the Linux socket
// drops it unread (ForeignUser), the socket file's folder keeps it from
// connecting at all. A stray request of our own, sent after it, is then the
// first thing the listener settles after the foreign connection, if any.
TEST(SingleInstance, AnotherUsersRequestIsDroppedAndTheirListenerIsNotTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string name = UniqueName("foreign");
  Outcomes outcomes;
  Listener running;
  ASSERT_EQ(running.Start(name, outcomes.Handler()), StartResult::Listening);
  single_instance::system::Address ours;
  ASSERT_TRUE(single_instance::system::AddressOf(name, ours));
  const pid_t sender = fork();
  ASSERT_GE(sender, 0);
  if (sender == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    const int connection = RawConnect(ours);
    if (connection < 0) _exit(11);
    SendAll(connection, "restore\n");  // dropped unread, which may make the sending fail
    close(connection);
    _exit(10);
  }
  int status = 0;
  waitpid(sender, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 10 || WEXITSTATUS(status) == 11)) << status;
  const bool connected = WEXITSTATUS(status) == 10;
  SendRaw(name, "stray");
  std::vector<Outcome> expected;
  if (connected) expected.push_back(Outcome::ForeignUser);
  expected.push_back(Outcome::BadRequest);
  EXPECT_EQ(outcomes.WaitFor(expected.size()), expected) << (connected ? "connected" : "kept out");
  running.Stop();

  // A name squatted by another user does not pass for a running copy.
  const pid_t squatter = StartHolder(name, true);
  ASSERT_GT(squatter, 0);
  EXPECT_EQ(Connect(name), -1);
  Kill(squatter);
}

}  // namespace
