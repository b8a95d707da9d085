// The single-instance guard's stand-in on systems without Linux's abstract
// sockets and SO_PEERCRED (macOS, the BSDs), and in the portable build: it
// guards nothing, so a second start finds no running copy and opens a window
// of its own. A port that wants one copy per user puts its system's own
// guard here (a per-user socket file with a lock beside it, say).
#include <unistd.h>

#include <utility>

#include "platform/sdl/single_instance.h"

namespace single_instance {

bool Guarded() { return false; }

std::string SocketNameForThisUser(std::string_view className) { return SocketName(className, getuid()); }

Listener::~Listener() { Stop(); }

StartResult Listener::Start(const std::string&, Handler handler) {
  handler_ = std::move(handler);
  return StartResult::Listening;
}

void Listener::Stop() { handler_ = nullptr; }

int Connect(const std::string&) { return -1; }

bool SendRestore(int) { return false; }

void Disconnect(int) {}

}  // namespace single_instance
