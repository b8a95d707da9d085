// What the single-instance listener (single_instance_posix.cpp) asks of the
// system it runs on: where a name's socket lives, who is at the other end,
// and the few socket calls whose close-on-exec, non-blocking and silent forms
// differ between systems. The desktop supplies them per system, in
// sdl/single_instance_linux.cpp and sdl/single_instance_portable.cpp.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <string>

#include "platform/common/single_instance.h"

namespace single_instance::system {

// A socket address and its length, as bind and connect take them.
struct Address {
  sockaddr_un socket{};
  socklen_t length = 0;

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&socket); }
};

// Where the name's socket is found; false if it has no safe place here (the
// place is not the user's alone, or the name does not fit).
bool AddressOf(const std::string& name, Address& address);

// Takes the name for this process just before its socket is bound: InUse if
// another process holds it, Failed if it cannot be taken. `claim` receives
// what ReleaseName later gives back (-1 when the bound socket alone is the
// claim); ReleaseName undoes the claim, and whatever the bind left in place,
// once the listening socket is closed.
StartResult ClaimName(const Address& address, int& claim);
void ReleaseName(const Address& address, int claim);

// A Unix stream socket, closed on exec, non-blocking if asked; -1 on failure.
int NewSocket(bool nonBlocking);

// A pipe whose two ends are closed on exec; false on failure.
bool NewPipe(int ends[2]);

// One waiting connection of the listening socket, non-blocking and closed on
// exec; -1 with errno set when there is none or it cannot be taken.
int AcceptOne(int listening);

// Whether the process at the other end runs as this process's user.
bool PeerIsSameUser(int connection);

// send() that never raises SIGPIPE when the peer has gone: the write fails
// with EPIPE instead.
ssize_t SendQuietly(int connection, const char* bytes, std::size_t size);

}  // namespace single_instance::system
