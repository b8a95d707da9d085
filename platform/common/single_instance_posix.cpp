// The single-instance guard on a POSIX system: Unix stream sockets served by
// one small thread that watches every connection at once. Where a socket
// lives and who its peer is are asked of the system (single_instance_system.h).
#include "platform/common/single_instance.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/common/single_instance_system.h"

namespace single_instance {

namespace {

// How long a connected peer may take to send its request. Connections are
// watched side by side, so this never delays another peer: it only bounds how
// long a silent one keeps a descriptor. A real second start writes its few
// bytes the moment it has connected.
constexpr int PeerPatienceMs = 1000;

// How many connections are watched at once. A crowd of silent peers cannot
// grow past it: the oldest is dropped to make room for the newest, which is
// the one a second start that has just connected is.
constexpr std::size_t MaxPending = 32;

// How many connections are taken from the listening socket each time the
// thread wakes. A steady flood of connections would otherwise keep it
// accepting for as long as the flood lasts, with no look at the deadlines or
// at the request to stop.
constexpr int AcceptsPerWake = 16;

// How long the listening socket is left alone when a connection cannot be
// taken for want of a descriptor (this process's or the system's). The
// connection stays waiting and the socket stays readable, so trying again at
// once would spin; a little later, a descriptor may have been given back.
constexpr std::chrono::milliseconds OutOfDescriptorsPause{100};

void CloseQuietly(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

using Clock = std::chrono::steady_clock;

}  // namespace

// One accepted connection of our own user, read as its bytes come.
struct Listener::Pending {
  int connection = -1;
  Clock::time_point deadline;
  char received[RestoreRequest.size() + 1] = {};  // one byte more than the request shows a longer one
  std::size_t count = 0;

  // Reads what has arrived. Settled once the peer has finished sending (the
  // request is exactly what it sent), or sent more than the request, or failed.
  std::optional<Outcome> Read() {
    for (;;) {
      const ssize_t got = read(connection, received + count, sizeof received - count);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
        return Outcome::BadRequest;
      }
      if (got == 0) {
        return std::string_view(received, count) == RestoreRequest ? Outcome::Restore : Outcome::BadRequest;
      }
      count += static_cast<std::size_t>(got);
      if (count == sizeof received) return Outcome::BadRequest;
    }
  }
};

Listener::Listener() = default;

Listener::~Listener() { Stop(); }

StartResult Listener::Start(const std::string& name, Handler handler) {
  if (Running()) return StartResult::Failed;
  system::Address address;
  if (!system::AddressOf(name, address)) return StartResult::Failed;
  // Non-blocking, so that the thread takes every waiting connection and then
  // goes back to watching, and a read never waits on one peer.
  int listening = system::NewSocket(true);
  if (listening < 0) return StartResult::Failed;
  int claim = -1;
  if (const StartResult claimed = system::ClaimName(address, claim); claimed != StartResult::Listening) {
    close(listening);
    return claimed;
  }
  const auto giveUp = [&](StartResult result) {
    close(listening);
    system::ReleaseName(address, claim);
    return result;
  };
  if (bind(listening, address.Get(), address.length) != 0) {
    return giveUp(errno == EADDRINUSE ? StartResult::InUse : StartResult::Failed);
  }
  if (listen(listening, SOMAXCONN) != 0 || !system::NewPipe(wakePipe_)) return giveUp(StartResult::Failed);
  socket_ = listening;
  claim_ = claim;
  address_ = std::make_unique<system::Address>(address);
  handler_ = std::move(handler);
  thread_ = std::thread([this] { Serve(); });
  return StartResult::Listening;
}

void Listener::Stop() {
  if (!Running()) return;
  const char wake = 0;
  // The pipe is empty and ours alone, so this single byte cannot block.
  [[maybe_unused]] const ssize_t written = write(wakePipe_[1], &wake, 1);
  if (thread_.joinable()) thread_.join();
  CloseQuietly(socket_);
  system::ReleaseName(*address_, claim_);
  claim_ = -1;
  address_.reset();
  CloseQuietly(wakePipe_[0]);
  CloseQuietly(wakePipe_[1]);
}

// Watches the listening socket and every pending connection in one poll, so a
// silent or slow peer holds up no one: each connection is settled as soon as
// its bytes (or its deadline) come, in whatever order that is.
void Listener::Serve() {
  std::vector<Pending> pending;  // oldest first
  std::vector<pollfd> watched;
  const auto settle = [this](Pending& entry, Outcome outcome) {
    CloseQuietly(entry.connection);
    if (handler_) handler_(outcome);
  };
  std::optional<Clock::time_point> acceptAgainAt;  // set while out of descriptors
  for (;;) {
    if (acceptAgainAt && *acceptAgainAt <= Clock::now()) acceptAgainAt.reset();
    // A negative descriptor is left out of the poll: the listening socket,
    // while there is no descriptor to accept with.
    watched.assign({{acceptAgainAt ? -1 : socket_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}});
    for (const Pending& entry : pending) watched.push_back({entry.connection, POLLIN, 0});
    std::optional<Clock::time_point> wakeAt = acceptAgainAt;
    if (!pending.empty() && (!wakeAt || pending.front().deadline < *wakeAt)) wakeAt = pending.front().deadline;
    int timeout = -1;
    if (wakeAt) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - Clock::now());
      timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    if (poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
    if (watched[1].revents != 0) break;

    // The connections already held first, so that peers that finish one
    // after another are answered in that order.
    const auto now = Clock::now();
    for (std::size_t i = 0; i < pending.size(); ++i) {
      Pending& entry = pending[i];
      std::optional<Outcome> outcome;
      if (watched[2 + i].revents != 0) outcome = entry.Read();
      if (!outcome && entry.deadline <= now) outcome = Outcome::BadRequest;  // stalled
      if (outcome) settle(entry, *outcome);
    }
    std::erase_if(pending, [](const Pending& entry) { return entry.connection < 0; });

    if ((watched[0].revents & POLLIN) == 0) continue;
    for (int taken = 0; taken < AcceptsPerWake; ++taken) {
      const int connection = system::AcceptOne(socket_);
      if (connection < 0) {
        if (errno == EINTR) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          acceptAgainAt = Clock::now() + OutOfDescriptorsPause;
        }
        break;  // none left waiting, or none to be had now
      }
      if (!system::PeerIsSameUser(connection)) {
        close(connection);  // dropped unread
        if (handler_) handler_(Outcome::ForeignUser);
        continue;
      }
      if (pending.size() == MaxPending) {
        settle(pending.front(), Outcome::BadRequest);
        pending.erase(pending.begin());
      }
      Pending& entry = pending.emplace_back();
      entry.connection = connection;
      entry.deadline = Clock::now() + std::chrono::milliseconds(PeerPatienceMs);
    }
  }
  for (Pending& entry : pending) CloseQuietly(entry.connection);
}

int Connect(const std::string& name) {
  system::Address address;
  if (!system::AddressOf(name, address)) return -1;
  int connection = system::NewSocket(false);
  if (connection < 0) return -1;
  // Another user could squat the name; only a peer of our own user counts.
  if (connect(connection, address.Get(), address.length) != 0 || !system::PeerIsSameUser(connection)) {
    close(connection);
    return -1;
  }
  return connection;
}

bool SendRestore(int connection) {
  if (connection < 0) return false;
  std::size_t sent = 0;
  while (sent < RestoreRequest.size()) {
    const ssize_t wrote = system::SendQuietly(connection, RestoreRequest.data() + sent, RestoreRequest.size() - sent);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  close(connection);
  return sent == RestoreRequest.size();
}

void Disconnect(int connection) {
  if (connection >= 0) close(connection);
}

}  // namespace single_instance
