// The session record's rules, the same on every backend: the format, whole
// lines only, and one clear word when recording stops.
#include "platform/common/session_record.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace session_record {

std::size_t MemorySink::Write(std::string_view bytes, std::string& reason) {
  const std::size_t room = limit_ > text_.size() ? limit_ - text_.size() : 0;
  const std::size_t taken = bytes.size() < room ? bytes.size() : room;
  text_.append(bytes.substr(0, taken));
  if (taken < bytes.size()) reason = "the record is full (" + std::to_string(limit_) + " bytes)";
  return taken;
}

bool MemorySink::Truncate(std::size_t length, std::string&) {
  if (length < text_.size()) text_.resize(length);
  return true;
}

void ReportOnStandardError(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

bool Recorder::Start(Sink& sink, std::string name, std::uint32_t seed) {
  sink_ = &sink;
  name_ = std::move(name);
  length_ = 0;
  failed_ = false;
  // An older, longer record must leave nothing of its tail behind.
  std::string reason;
  if (!sink.Truncate(0, reason)) {
    Fail(reason);
    return false;
  }
  char line[32];
  const int size = std::snprintf(line, sizeof line, "# seed %lu\n", static_cast<unsigned long>(seed));
  Append(std::string_view(line, static_cast<std::size_t>(size)));
  return Recording();
}

void Recorder::Input(UINT message, LPARAM lParam) {
  if (!Recording()) return;
  const auto bits = static_cast<std::uintptr_t>(lParam);
  char line[32];
  int size = 0;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      size = std::snprintf(line, sizeof line, "%s %u %u\n", message == WM_LBUTTONDOWN ? "down" : "up",
                           static_cast<unsigned>(LOWORD(bits)), static_cast<unsigned>(HIWORD(bits)));
      break;
    case WM_KILLFOCUS:
      size = std::snprintf(line, sizeof line, "killfocus\n");
      break;
    case WM_USER:
      size = std::snprintf(line, sizeof line, "restore\n");
      break;
    case WM_CLOSE:
      size = std::snprintf(line, sizeof line, "close\n");
      break;
    default:
      return;
  }
  Append(std::string_view(line, static_cast<std::size_t>(size)));
}

void Recorder::Stop() { sink_ = nullptr; }

// One line in one write. Whatever part of it did not make it, the part that
// did is taken back: a half line would make the replay refuse the whole
// record, or worse, replay a pen at the wrong place.
void Recorder::Append(std::string_view line) {
  if (!Recording()) return;
  std::string reason;
  const std::size_t written = sink_->Write(line, reason);
  if (written == line.size()) {
    length_ += written;
    return;
  }
  if (reason.empty()) reason = "a write fell short";
  std::string cutReason;
  if (written > 0 && !sink_->Truncate(length_, cutReason)) {
    reason += "; its last line could not be taken back (" + cutReason + ")";
  }
  Fail(reason);
}

void Recorder::Fail(const std::string& reason) {
  sink_ = nullptr;
  failed_ = true;
  if (report_ != nullptr) report_("tolvane: recording stopped: " + name_ + ": " + reason);
}

}  // namespace session_record
