// Reading replay scripts: the lines are a record's, read by run_link.
#include "tools/replay/script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace replay {

std::vector<Event> EventsOf(const run_link::RecordLines& record) {
  std::vector<Event> events;
  events.reserve(record.events.size());
  for (std::size_t i = 0; i < record.events.size(); ++i) {
    const run_link::Event& event = record.events[i];
    events.push_back(Event{event.kind, event.x, event.y, record.lines[i]});
  }
  return events;
}

std::vector<Event> EventsOf(const run_link::Run& run) {
  std::vector<Event> events;
  events.reserve(run.events.size());
  int line = 1;  // the record's first line names the seed
  for (const run_link::Event& event : run.events) events.push_back(Event{event.kind, event.x, event.y, ++line});
  return events;
}

Script ParseScript(std::istream& input) {
  std::string text;
  for (std::string line; std::getline(input, line);) text += line + "\n";
  const run_link::RecordLines record = run_link::ReadRecordLines(text);
  Script script;
  if (record.errorLine != 0) {
    script.errorLine = record.errorLine;
    script.error = record.error;
    return script;
  }
  if (input.bad()) {
    script.error = "a read failed before the end";
    return script;
  }
  script.events = EventsOf(record);
  return script;
}

namespace {

// Reads an open file to its end into text; false, with the reason, if a read
// failed before the end.
bool ReadToEnd(std::FILE* file, std::string& text, std::string& reason) {
  char buffer[1 << 16];
  errno = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, got);
    if (got == sizeof buffer) continue;
    if (std::ferror(file) == 0) return true;  // the end
    reason = errno != 0 ? std::strerror(errno) : "a read failed before the end";
    return false;
  }
}

}  // namespace

bool ReadScriptText(const std::string& path, std::string& text, std::string& reason) {
  const bool standardInput = path == "-";
  std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  const bool whole = ReadToEnd(file, text, reason);
  if (!standardInput) std::fclose(file);
  return whole;
}

}  // namespace replay
