// One running copy per user: the running program listens on an abstract Unix
// socket named after its window class and the user, and a second start sends it
// the one restore request instead of opening a window of its own. The kernel
// removes an abstract socket with the process that holds it, so a crash leaves
// no stale lock behind.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace single_instance {

// The socket's name (without the leading zero byte of the abstract namespace)
// for a window class and a user: "tolvane-<class>-<uid>".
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

  Listener() = default;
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
