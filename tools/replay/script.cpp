// Reading replay scripts.
#include "tools/replay/script.h"

#include <charconv>
#include <sstream>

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

// Empty when the line is sound, else what is wrong with it.
std::string ParseLine(const std::string& line, Event& event) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  const Keyword* keyword = nullptr;
  for (const Keyword& k : Keywords) {
    if (word == k.word) keyword = &k;
  }
  if (keyword == nullptr) return "unknown event '" + word + "'";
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
  return script;
}

}  // namespace replay
