// Records as text: the one reader of the replay script's lines (the replay
// tool reads through it too) and the writer of a run's record.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/common/run_link.h"
#include "platform/common/seed_option.h"

namespace run_link {

namespace {

struct Keyword {
  std::string_view word;
  Kind kind;
  bool takesPoint;
};

constexpr Keyword Keywords[] = {
    {"down", Kind::Down, true},           {"up", Kind::Up, true},
    {"tap", Kind::Tap, true},             {"killfocus", Kind::KillFocus, false},
    {"restore", Kind::Restore, false},    {"close", Kind::Close, false},
};

// The characters that part words on a line (those of the C locale's isspace).
constexpr std::string_view Spaces = " \t\n\v\f\r";

bool ParseCoordinate(std::string_view word, int limit, int& value) {
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc{} && stop == end && value >= 0 && value < limit;
}

// At most a short prefix of text from the record, safe to print: bytes other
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

// The line's words, at most `most` of them and then one more if there are.
std::size_t SplitWords(std::string_view line, std::string_view* words, std::size_t most) {
  std::size_t count = 0;
  for (std::size_t at = line.find_first_not_of(Spaces); at != std::string_view::npos && count < most;
       at = line.find_first_not_of(Spaces, at)) {
    const std::size_t end = std::min(line.find_first_of(Spaces, at), line.size());
    words[count++] = line.substr(at, end - at);
    at = end;
  }
  return count;
}

// Empty when the line is sound, else what is wrong with it.
std::string ParseLine(std::string_view line, Event& event) {
  std::string_view words[4];
  const std::size_t count = SplitWords(line, words, 4);
  const std::string_view word = count > 0 ? words[0] : std::string_view();
  const Keyword* keyword = nullptr;
  for (const Keyword& k : Keywords) {
    if (word == k.word) keyword = &k;
  }
  if (keyword == nullptr) return "unknown event '" + Shown(word) + "'";
  event = Event{keyword->kind, 0, 0};

  const std::string name(keyword->word);
  if (!keyword->takesPoint) return count == 1 ? "" : name + " takes no arguments";
  if (count != 3) return name + " takes two arguments, X and Y";
  if (!ParseCoordinate(words[1], 240, event.x)) return "X must be a whole number from 0 to 239";
  if (!ParseCoordinate(words[2], 320, event.y)) return "Y must be a whole number from 0 to 319";
  return "";
}

// The seed a first line "# seed S" names, as the recorders write it.
std::optional<std::uint32_t> SeedOfFirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  constexpr std::string_view Prefix = "# seed ";
  if (!line.starts_with(Prefix)) return std::nullopt;
  line.remove_prefix(Prefix.size());
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return seed_option::ReadSeed(line).seed;
}

}  // namespace

RecordLines ReadRecordLines(std::string_view text) {
  RecordLines record;
  record.seed = SeedOfFirstLine(text);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    Event event;
    const std::string error = ParseLine(line, event);
    if (!error.empty()) {
      record.errorLine = number;
      record.error = error;
      record.events.clear();
      record.lines.clear();
      return record;
    }
    record.events.push_back(event);
    record.lines.push_back(number);
  }
  return record;
}

Reading FromRecordText(std::string_view text) {
  RecordLines lines = ReadRecordLines(text);
  if (lines.errorLine != 0) return {std::nullopt, "line " + std::to_string(lines.errorLine) + ": " + lines.error};
  if (!lines.seed) return {std::nullopt, "the record does not start with a line '# seed S'"};
  return {Run{*lines.seed, std::move(lines.events)}, ""};
}

std::string ToRecordText(const Run& run) {
  std::string text = "# seed " + std::to_string(run.seed) + "\n";
  for (const Event& event : run.events) {
    const auto place = [&event](std::string_view word) {
      return std::string(word) + " " + std::to_string(event.x) + " " + std::to_string(event.y) + "\n";
    };
    switch (event.kind) {
      case Kind::Down: text += place("down"); break;
      case Kind::Up: text += place("up"); break;
      case Kind::Tap: text += place("tap"); break;
      case Kind::KillFocus: text += "killfocus\n"; break;
      case Kind::Restore: text += "restore\n"; break;
      case Kind::Close: text += "close\n"; break;
    }
  }
  return text;
}

}  // namespace run_link
