// The present record: one line per frame shown, the CLOCK_MONOTONIC time in
// microseconds, so a script can set each present beside the moment it sent a
// click (Python's time.monotonic reads the same clock).
#include "platform/sdl/present_log.h"

#include <time.h>

#include <cinttypes>
#include <cstdint>
#include <cstdlib>

namespace sdl_backend {

std::FILE* presentLog = nullptr;

void OpenPresentLog() {
  if (presentLog != nullptr) return;
  const char* path = std::getenv("TOLVANE_PRESENT_LOG");
  if (path == nullptr || *path == '\0') return;
  presentLog = std::fopen(path, "a");
  // Line-buffered, so the script reading the record sees each present as it happens.
  if (presentLog != nullptr) std::setvbuf(presentLog, nullptr, _IOLBF, 64);
}

void ClosePresentLog() {
  if (presentLog == nullptr) return;
  std::fclose(presentLog);
  presentLog = nullptr;
}

void WritePresentTime() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t microseconds = std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
  std::fprintf(presentLog, "%" PRId64 "\n", microseconds);
}

}  // namespace sdl_backend
