// The single-instance guard's system calls on the POSIX systems without
// Linux's abstract sockets and SO_PEERCRED (macOS, the BSDs); the portable
// preset builds them on Linux too. The socket is a file in a folder that only
// the user can enter, so no other user can reach it or plant one there; a
// lock file beside it claims the name, and since the system frees a lock with
// the process that held it, a copy that crashed leaves nothing that keeps the
// next one from starting (its socket file is removed by whoever claims next).
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/single_instance_system.h"

namespace single_instance {

bool Guarded() { return true; }

namespace system {

namespace {

// Whether a folder is the user's alone: a folder itself (not a link to one),
// owned by this user, that no one else may read, enter or write.
bool IsPrivateFolder(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Where the user's sockets go: the session's runtime folder (XDG_RUNTIME_DIR)
// when it is the user's alone, else a folder of the user's own in the
// temporary folder, made if missing. "" if neither is safe: a folder of that
// name that someone else made, or one open to others, is not used.
std::string SocketFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/tolvane-" + std::to_string(geteuid());
  mkdir(folder.c_str(), 0700);  // there already, or not: checked the same way
  return IsPrivateFolder(folder) ? folder : "";
}

std::string SocketPath(const Address& address) { return address.socket.sun_path; }

std::string LockPath(const Address& address) { return SocketPath(address) + ".lock"; }

// Close-on-exec, and non-blocking if asked, set after the descriptor is made:
// the atomic forms are Linux's.
bool SetFlags(int descriptor, bool nonBlocking) {
  if (fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0) return false;
  if (!nonBlocking) return true;
  const int flags = fcntl(descriptor, F_GETFL);
  return flags >= 0 && fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

// The descriptor, once its flags are set; else -1, with it closed.
int Flagged(int descriptor, bool nonBlocking) {
  if (descriptor < 0 || SetFlags(descriptor, nonBlocking)) return descriptor;
  const int error = errno;
  close(descriptor);
  errno = error;
  return -1;
}

}  // namespace

bool AddressOf(const std::string& name, Address& address) {
  address = Address{};
  const std::string folder = SocketFolder();
  if (folder.empty()) return false;
  // The name is a file's: a slash (from a display's name) would make a path.
  std::string file = name;
  std::replace(file.begin(), file.end(), '/', '_');
  const std::string path = folder + "/" + file;
  if (path.size() >= sizeof address.socket.sun_path) return false;  // room for the terminator too
  address.socket.sun_family = AF_UNIX;
  std::memcpy(address.socket.sun_path, path.c_str(), path.size() + 1);
  address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return true;
}

// The lock is taken without waiting: held, the name is in use. A holder that
// stops removes the lock file while it still holds it, so a lock taken on a
// file that is no longer the one of that name holds nothing: tried again.
StartResult ClaimName(const Address& address, int& claim) {
  claim = -1;
  const std::string lockPath = LockPath(address);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0) return StartResult::Failed;
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      close(lock);
      return held ? StartResult::InUse : StartResult::Failed;
    }
    struct stat locked {};
    struct stat named {};
    if (fstat(lock, &locked) == 0 && stat(lockPath.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      // A socket file left there belongs to a copy that died: no one holds the name.
      unlink(SocketPath(address).c_str());
      claim = lock;
      return StartResult::Listening;
    }
    close(lock);
  }
  return StartResult::Failed;
}

void ReleaseName(const Address& address, int claim) {
  if (claim < 0) return;
  unlink(SocketPath(address).c_str());
  unlink(LockPath(address).c_str());  // still held: see ClaimName
  close(claim);
}

int NewSocket(bool nonBlocking) { return Flagged(socket(AF_UNIX, SOCK_STREAM, 0), nonBlocking); }

bool NewPipe(int ends[2]) {
  int made[2];
  if (pipe(made) != 0) return false;
  if (!SetFlags(made[0], false) || !SetFlags(made[1], false)) {
    close(made[0]);
    close(made[1]);
    return false;
  }
  ends[0] = made[0];
  ends[1] = made[1];
  return true;
}

int AcceptOne(int listening) { return Flagged(accept(listening, nullptr, nullptr), true); }

// Only this user can enter the socket's folder (AddressOf makes sure of it),
// so whoever connected, and whoever is bound there, runs as this user or as
// the superuser. Where the system names the peer's user (getpeereid: macOS,
// the BSDs), the superuser is kept out too, as on Linux.
bool PeerIsSameUser([[maybe_unused]] int connection) {
#if TOLVANE_HAVE_GETPEEREID
  uid_t user = 0;
  gid_t group = 0;
  return getpeereid(connection, &user, &group) == 0 && user == getuid();
#else
  return true;
#endif
}

// SIGPIPE blocked on this thread for the send; one the send raised is then
// taken off before the old mask comes back, so that it is never delivered.
// (A process-wide SIG_IGN would change the whole program; SO_NOSIGPIPE and
// MSG_NOSIGNAL are each only some systems'.)
ssize_t SendQuietly(int connection, const char* bytes, std::size_t size) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t old;
  if (pthread_sigmask(SIG_BLOCK, &pipeSignal, &old) != 0) return -1;
  sigset_t pending;
  sigemptyset(&pending);
  const bool pendingBefore = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  const ssize_t wrote = send(connection, bytes, size, 0);
  const int error = errno;
  if (wrote < 0 && error == EPIPE && !pendingBefore) {
    // An ignored SIGPIPE may never be pending: wait only for one that is.
    sigemptyset(&pending);
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      int taken = 0;
      sigwait(&pipeSignal, &taken);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return wrote;
}

}  // namespace system

}  // namespace single_instance
