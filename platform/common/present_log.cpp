#include "platform/common/present_log.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace present_log {

namespace {

std::FILE* record = nullptr;  // the open record, or null when none was asked for

}  // namespace

void Open() {
  if (record != nullptr) return;
  const char* path = std::getenv("TOLVANE_PRESENT_LOG");
  if (path == nullptr || *path == '\0') return;
  record = std::fopen(path, "a");
  // Line-buffered, so the script reading the record sees each present as it happens.
  if (record != nullptr) std::setvbuf(record, nullptr, _IOLBF, 64);
}

void Close() {
  if (record == nullptr) return;
  std::fclose(record);
  record = nullptr;
}

bool Wanted() { return record != nullptr; }

void Write(std::int64_t microseconds) {
  if (record != nullptr) std::fprintf(record, "%" PRId64 "\n", microseconds);
}

}  // namespace present_log
