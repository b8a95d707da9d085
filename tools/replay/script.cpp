// Reading replay scripts.
#include "tools/replay/script.h"

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

namespace replay {

namespace {

struct Keyword {
  const char* word;
  EventKind kind;
  bool takesPoint;
};

constexpr Keyword Keywords[] = {
    {"down", EventKind::Down, true},           {"up", EventKind::Up, true},
    {"tap", EventKind::Tap, true},             {"killfocus", EventKind::KillFocus, false},
    {"restore", EventKind::Restore, false},    {"close", EventKind::Close, false},
};

bool ParseCoordinate(const std::string& word, int limit, int& value) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc{} && stop == end && value >= 0 && value < limit;
}

// At most a short prefix of text from the script, safe to print: bytes other
// than printable ASCII (terminal escapes, NUL, stray UTF-8) and the backslash
// are written as escapes, so a hostile line can neither drive the terminal
// nor flood it.
std::string Shown(std::string_view text) {
  constexpr std::size_t MaxShown = 24;
  constexpr char Hex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text.substr(0, MaxShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += "\\x";
      shown += Hex[byte >> 4];
      shown += Hex[byte & 0xF];
    }
  }
  if (text.size() > MaxShown) shown += "...";
  return shown;
}

// Empty when the line is sound, else what is wrong with it.
std::string ParseLine(const std::string& line, Event& event) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  const Keyword* keyword = nullptr;
  for (const Keyword& k : Keywords) {
    if (word == k.word) keyword = &k;
  }
  if (keyword == nullptr) return "unknown event '" + Shown(word) + "'";
  event.kind = keyword->kind;

  std::vector<std::string> arguments;
  for (std::string argument; words >> argument;) arguments.push_back(argument);
  if (!keyword->takesPoint) {
    return arguments.empty() ? "" : std::string(keyword->word) + " takes no arguments";
  }
  if (arguments.size() != 2) return std::string(keyword->word) + " takes two arguments, X and Y";
  if (!ParseCoordinate(arguments[0], 240, event.x)) return "X must be a whole number from 0 to 239";
  if (!ParseCoordinate(arguments[1], 320, event.y)) return "Y must be a whole number from 0 to 319";
  return "";
}

}  // namespace

Script ParseScript(std::istream& input) {
  Script script;
  std::string line;
  for (int number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Event event;
    event.line = number;
    const std::string error = ParseLine(line, event);
    if (!error.empty()) {
      script.errorLine = number;
      script.error = error;
      script.events.clear();
      return script;
    }
    script.events.push_back(event);
  }
  if (input.bad()) {
    script.events.clear();
    script.error = "a read failed before the end";
  }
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
