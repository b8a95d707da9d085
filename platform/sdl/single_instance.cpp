// The single-instance socket: abstract Unix stream sockets checked with
// SO_PEERCRED, served by one small thread.
#include "platform/sdl/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <algorithm>
#include <utility>

namespace single_instance {

namespace {

// How long a connected peer may take to send its request. It only keeps a
// stalled or hostile peer from holding the listener; a real second start
// writes its few bytes at once.
constexpr int PeerPatienceMs = 2000;

// An abstract address: a leading zero byte, then the name, no terminator.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

sockaddr* AsSockaddr(sockaddr_un& address) { return reinterpret_cast<sockaddr*>(&address); }

bool PeerIsSameUser(int connection) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

void CloseQuietly(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

}  // namespace

std::string SocketName(std::string_view className, unsigned uid) {
  std::string name = "tolvane-";
  name += className;
  name += '-';
  name += std::to_string(uid);
  return name;
}

std::string SocketNameForThisUser(std::string_view className) { return SocketName(className, getuid()); }

Listener::~Listener() { Stop(); }

StartResult Listener::Start(const std::string& name, Handler handler) {
  if (Running()) return StartResult::Failed;
  int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening < 0) return StartResult::Failed;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name, address);
  if (bind(listening, AsSockaddr(address), length) != 0) {
    const bool inUse = errno == EADDRINUSE;
    close(listening);
    return inUse ? StartResult::InUse : StartResult::Failed;
  }
  if (listen(listening, 8) != 0 || pipe2(wakePipe_, O_CLOEXEC) != 0) {
    close(listening);
    return StartResult::Failed;
  }
  socket_ = listening;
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
  CloseQuietly(wakePipe_[0]);
  CloseQuietly(wakePipe_[1]);
}

void Listener::Serve() {
  for (;;) {
    pollfd watched[2] = {{socket_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    if ((watched[0].revents & POLLIN) == 0) continue;
    int connection = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const Outcome outcome = Answer(connection);
    CloseQuietly(connection);
    if (handler_) handler_(outcome);
  }
}

// Reads the whole of what the peer sends, up to one byte more than the request,
// and accepts it only if it is exactly the request followed by the end.
Outcome Listener::Answer(int connection) const {
  if (!PeerIsSameUser(connection)) return Outcome::ForeignUser;
  char received[RestoreRequest.size() + 1];
  std::size_t count = 0;
  for (;;) {
    pollfd watched[2] = {{connection, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    const int ready = poll(watched, 2, PeerPatienceMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || watched[1].revents != 0) return Outcome::BadRequest;
    const ssize_t got = read(connection, received + count, sizeof received - count);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Outcome::BadRequest;
    if (got == 0) break;  // the peer finished sending
    count += static_cast<std::size_t>(got);
    if (count == sizeof received) return Outcome::BadRequest;  // longer than the request
  }
  return std::string_view(received, count) == RestoreRequest ? Outcome::Restore : Outcome::BadRequest;
}

int Connect(const std::string& name) {
  int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return -1;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name, address);
  // Another user could squat the name; only a peer of our own user counts.
  if (connect(connection, AsSockaddr(address), length) != 0 || !PeerIsSameUser(connection)) {
    close(connection);
    return -1;
  }
  return connection;
}

bool SendRestore(int connection) {
  if (connection < 0) return false;
  std::size_t sent = 0;
  while (sent < RestoreRequest.size()) {
    const ssize_t wrote = send(connection, RestoreRequest.data() + sent, RestoreRequest.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  close(connection);
  return sent == RestoreRequest.size();
}

}  // namespace single_instance

namespace single_instance {

void Disconnect(int connection) {
  if (connection >= 0) close(connection);
}

}  // namespace single_instance
