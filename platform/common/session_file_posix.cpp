// The session record's file on a POSIX system, written with plain calls: one
// write per line, no user-space buffer, so every event is in the file as soon
// as it happens. The rules of the record itself are the shared recorder's.
#include "platform/common/session_file_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace session_file {

namespace {

// The file, written at its end and cut back with ftruncate.
class FileSink : public session_record::Sink {
 public:
  explicit FileSink(int file) : file_(file) {}
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() override { close(file_); }

  std::size_t Write(std::string_view bytes, std::string& reason) override {
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t wrote = write(file_, bytes.data() + written, bytes.size() - written);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        // A short write is followed by one that says why (a full disk, the
        // file-size limit); a write of nothing says nothing.
        reason = wrote < 0 ? std::strerror(errno) : "the file took no more";
        break;
      }
      written += static_cast<std::size_t>(wrote);
    }
    return written;
  }

  bool Truncate(std::size_t length, std::string& reason) override {
    const auto at = static_cast<off_t>(length);
    if (ftruncate(file_, at) != 0 || lseek(file_, at, SEEK_SET) != at) {
      reason = std::strerror(errno);
      return false;
    }
    return true;
  }

 private:
  int file_;
};

// What a path that is not a regular file is, in the player's words.
const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string NotRegular(mode_t mode) { return std::string("not a regular file (") + KindOf(mode) + ")"; }

// Opens the record's file for writing without emptying it, or says why not.
// Only a regular file is ever opened: the path is looked at first, so that a
// device or a pipe is not even opened (opening some devices does something,
// and a pipe with no reader would wait); then it is opened without following
// a symbolic link and without waiting, and what was opened is checked again,
// in case the path changed in between.
std::string OpenRegularFile(const std::string& path, int& file) {
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
  file = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (file < 0) {
    const int error = errno;
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
    return std::strerror(error);
  }
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    const std::string why = NotRegular(status.st_mode);
    close(file);
    file = -1;
    return why;
  }
  const int flags = fcntl(file, F_GETFL);
  if (flags >= 0) fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
  return "";
}

}  // namespace

std::unique_ptr<session_record::Sink> Open(const std::string& path, std::string& why) {
  // Past a file-size limit the system would end the program with SIGXFSZ;
  // ignored, the write fails (EFBIG) and the record stops, saying so.
  signal(SIGXFSZ, SIG_IGN);
  int file = -1;
  why = OpenRegularFile(path, file);
  if (!why.empty()) return nullptr;
  return std::make_unique<FileSink>(file);
}

}  // namespace session_file
