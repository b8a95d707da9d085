// Writes the session record with plain POSIX calls: one write per line, no
// user-space buffer, so every event is in the file as soon as it happens.
#include "platform/sdl/session_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sdl_backend {

namespace {

int recordFile = -1;
DWORD recordSeed = 0;

void WriteLine(const char* text, int length) {
  if (recordFile < 0 || length <= 0) return;
  // A full disk or a lost file is not worth ending the game for: stop recording.
  if (write(recordFile, text, static_cast<size_t>(length)) != length) StopRecord();
}

}  // namespace

std::string PrepareRecord(const std::string& path, DWORD seed) {
  StopRecord();
  recordFile = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (recordFile < 0) return "cannot write " + path + ": " + std::strerror(errno);
  recordSeed = seed;
  return "";
}

void StartRecord() {
  if (recordFile < 0) return;
  if (ftruncate(recordFile, 0) != 0) {
    StopRecord();
    return;
  }
  char line[64];
  WriteLine(line, std::snprintf(line, sizeof line, "# seed %lu\n", static_cast<unsigned long>(recordSeed)));
}

void RecordPen(bool down, LPARAM position) {
  const auto bits = static_cast<std::uintptr_t>(position);
  char line[32];
  WriteLine(line, std::snprintf(line, sizeof line, "%s %d %d\n", down ? "down" : "up", LOWORD(bits), HIWORD(bits)));
}

void RecordEvent(const char* name) {
  char line[32];
  WriteLine(line, std::snprintf(line, sizeof line, "%s\n", name));
}

void StopRecord() {
  if (recordFile >= 0) close(recordFile);
  recordFile = -1;
}

}  // namespace sdl_backend
