// The single-instance guard's system calls on Linux: an abstract socket
// address, which the kernel frees with the process that holds it (no file,
// no stale lock after a crash), the peer's user from SO_PEERCRED, and the
// atomic close-on-exec and non-blocking forms of socket, pipe and accept.
// single_instance_portable.cpp is the same for other POSIX systems.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/common/single_instance_system.h"

namespace single_instance {

bool Guarded() { return true; }

namespace system {

// A leading zero byte, then the name, no terminator; a name too long is cut
// short, the same way by every copy.
bool AddressOf(const std::string& name, Address& address) {
  address = Address{};
  address.socket.sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address.socket.sun_path - 1);
  std::memcpy(address.socket.sun_path + 1, name.data(), length);
  address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  return true;
}

// Binding the abstract name is the whole claim: the bind fails with
// EADDRINUSE while another process holds it.
StartResult ClaimName(const Address&, int& claim) {
  claim = -1;
  return StartResult::Listening;
}

void ReleaseName(const Address&, int) {}

int NewSocket(bool nonBlocking) { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0); }

bool NewPipe(int ends[2]) { return pipe2(ends, O_CLOEXEC) == 0; }

int AcceptOne(int listening) { return accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); }

bool PeerIsSameUser(int connection) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

ssize_t SendQuietly(int connection, const char* bytes, std::size_t size) {
  return send(connection, bytes, size, MSG_NOSIGNAL);
}

}  // namespace system

}  // namespace single_instance
