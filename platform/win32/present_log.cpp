// The present record of the Windows program, for the measurement scripts in
// bench/: when TOLVANE_PRESENT_LOG names a file, one line per frame shown,
// the wall-clock time in microseconds since 1970 (under Wine the host's
// CLOCK_REALTIME, which a script reads as time.time()). Off otherwise.
#include "platform/win32/present_log.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* OpenRecord() {
  const char* path = std::getenv("TOLVANE_PRESENT_LOG");
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* record = std::fopen(path, "a");
  // Line-buffered, so the script reading the record sees each present as it happens.
  if (record != nullptr) std::setvbuf(record, nullptr, _IOLBF, 64);
  return record;
}

}  // namespace

namespace win32_backend {

void NotePresent() {
  static std::FILE* const record = OpenRecord();
  if (record == nullptr) return;
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // FILETIME counts 100 ns from 1601; the Unix epoch is 11644473600 s later.
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  const std::int64_t microseconds = static_cast<std::int64_t>(ticks / 10) - std::int64_t{11644473600} * 1000000;
  std::fprintf(record, "%" PRId64 "\n", microseconds);
}

}  // namespace win32_backend
