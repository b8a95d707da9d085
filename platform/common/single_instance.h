// One running copy per user: the running program listens on a Unix socket
// named after its window class and the user, and a second start sends it the
// one restore request instead of opening a window of its own. The listener
// and the names are the same on every POSIX system (single_instance_posix.cpp,
// single_instance_names.cpp); where the socket lives and how its peer is
// checked are the system's (single_instance_system.h). On Linux the socket is
// abstract, which the kernel removes with the process that holds it, so a
// crash leaves no stale lock behind; elsewhere it is a file in a folder only
// the user can enter, claimed by a lock that the system frees the same way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace single_instance {

namespace system {
struct Address;
}

// Whether this system's build has a guard at all: a system without one
// supplies a listener that hears nothing and finds no running copy.
bool Guarded();

// The socket's name for a window class and a user: "tolvane-<class>-<uid>".
// The system's address puts it in place (single_instance_system.h).
std::string SocketName(std::string_view className, unsigned uid);

// SocketName for the user running this process.
std::string SocketNameForThisUser(std::string_view className);

// The display that DISPLAY names, as X resolves it: "host:N", or ":N" for a
// display of this machine (an empty host, "unix", "localhost" or thisHost,
// the machine's own name). The screen number is left out: every screen of a
// display is the same desktop. Text that X could not read is kept as it is.
//   ":184", ":184.0", "unix:184.1", "localhost:184"  ->  ":184"
//   "Other:0.1", "tcp/other:0"                      ->  "other:0"
std::string DisplayKey(std::string_view display, std::string_view thisHost);

// DisplayKey with this machine's host name.
std::string DisplayKeyOnThisHost(std::string_view display);

// The bytes of the one request a listener acts on.
inline constexpr std::string_view RestoreRequest = "restore\n";

// What became of one connection to the listener.
enum class Outcome {
  Restore,      // the same user sent exactly the restore request
  ForeignUser,  // the peer runs as another user: dropped unread
  BadRequest,   // anything other than the request, or nothing before the peer stalled
};

enum class StartResult {
  Listening,  // this process now holds the name
  InUse,      // another process holds it
  Failed,     // the socket could not be made
};

// Serves the name on a thread of its own, watching every connection at once:
// a peer that stays silent or sends slowly holds up no other, is dropped after
// a short deadline, and makes room for a newer one when too many are waiting.
// The handler runs on that thread once for every connection, as it is settled.
class Listener {
 public:
  using Handler = std::function<void(Outcome)>;

  Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

  StartResult Start(const std::string& name, Handler handler);
  // Stops serving and gives the name back; safe to call when not started.
  void Stop();
  bool Running() const { return socket_ >= 0; }

 private:
  struct Pending;
  void Serve();

  int socket_ = -1;
  int claim_ = -1;  // what the system holds the name by beside the socket, if anything
  std::unique_ptr<system::Address> address_;  // where the socket is bound, while it is
  int wakePipe_[2] = {-1, -1};
  Handler handler_;
  std::thread thread_;
};

// A connection to the process holding the name, if one runs as the same user;
// -1 if none does.
int Connect(const std::string& name);

// Sends the restore request over a connection from Connect and closes it.
// True if the whole request was written.
bool SendRestore(int connection);

// Closes a connection from Connect without sending anything; -1 is ignored.
void Disconnect(int connection);

}  // namespace single_instance
