// The watch's reading of a run and its state: where it stands, paused or
// playing, at which speed, stepping, and the hand-over.
#include "platform/common/run_watch.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace run_watch {

namespace {

run_link::Reading Refused(std::string reason) {
  run_link::Reading reading;
  reading.reason = std::move(reason);
  return reading;
}

// A path given as UTF-8 (the desktop's arguments, the Windows program's
// converted), which the library turns into the system's own form.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The whole file, or false with the reason. Only a regular file is read: a
// named pipe or a device could keep the program waiting before its window.
bool ReadRecordFile(const std::string& name, std::string& text, std::string& reason) {
  const std::filesystem::path path = PathOf(name);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) {
    reason = error.message();
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    reason = std::filesystem::is_directory(status) ? "a folder, not a record" : "not a regular file";
    return false;
  }
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > MaxRecordBytes) {
    reason = "larger than any record (" + std::to_string(MaxRecordBytes) + " bytes)";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "cannot be opened";
    return false;
  }
  text.clear();
  char chunk[16384];
  do {
    file.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<std::size_t>(file.gcount()));
  } while (file && text.size() <= MaxRecordBytes);
  if (file.bad() || text.size() > MaxRecordBytes) {
    reason = file.bad() ? "cannot be read to its end" : "larger than any record";
    return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

run_link::Reading ReadRun(const std::string& argument) {
  if (run_link::LooksLikeLink(argument)) {
    run_link::Reading reading = run_link::ReadLink(argument);
    if (!reading.run) reading.reason = "the link: " + reading.reason;
    return reading;
  }
  std::string text;
  std::string reason;
  if (!ReadRecordFile(argument, text, reason)) return Refused(argument + ": " + reason);
  // A file saved from the page or a message may hold a link rather than a record.
  run_link::Reading reading =
      run_link::LooksLikeLink(text) ? run_link::ReadLink(Trimmed(text)) : run_link::FromRecordText(text);
  if (!reading.run) reading.reason = argument + ": " + reading.reason;
  return reading;
}

Key KeyFor(unsigned virtualKey) {
  switch (virtualKey) {
    case 0x20:  // VK_SPACE
      return Key::Pause;
    case 0x27:  // VK_RIGHT
      return Key::Step;
    case 0xBB:  // VK_OEM_PLUS: '+' (and '=' under it)
    case 0x6B:  // VK_ADD, the keypad's
      return Key::Faster;
    case 0xBD:  // VK_OEM_MINUS
    case 0x6D:  // VK_SUBTRACT, the keypad's
      return Key::Slower;
    case 0x0D:  // VK_RETURN, either Enter
      return Key::HandOver;
    default:
      return Key::None;
  }
}

std::string_view SpeedName(int speed) {
  static constexpr std::string_view Names[SpeedCount] = {"1/4x", "1/2x", "1x", "2x", "4x", "fastest"};
  return speed >= 0 && speed < SpeedCount ? Names[speed] : "";
}

void Watch::Press(Key key, bool repeat) {
  if (!watching_) return;
  switch (key) {
    case Key::Pause:
      if (repeat || Ended()) return;
      paused_ = !paused_;
      stepWanted_ = false;
      // Playing on waits one whole pause from now, as after an event.
      idleSince_.reset();
      return;
    case Key::Step:
      if (Ended()) return;
      paused_ = true;
      stepWanted_ = true;
      return;
    case Key::Faster:
      if (speed_ + 1 < SpeedCount) ++speed_;
      return;
    case Key::Slower:
      if (speed_ > 0) --speed_;
      return;
    case Key::HandOver:
      if (!repeat) handOverWanted_ = true;
      return;
    case Key::None:
      return;
  }
}

Next Watch::Idle(std::uint64_t nowMs) {
  Next next;
  if (!watching_) return next;
  if (!idleSince_) idleSince_ = nowMs;

  // The pause before a step at this speed: 1x is the listed one, each speed
  // doubles or halves it, and the fastest has none.
  const auto pause = [this](std::uint64_t normal) -> std::uint64_t {
    if (speed_ == SpeedCount - 1) return 0;
    return speed_ >= NormalSpeed ? normal >> (speed_ - NormalSpeed) : normal << (NormalSpeed - speed_);
  };
  const auto dueIn = [&](std::uint64_t wait) -> std::optional<std::uint64_t> {
    const std::uint64_t due = *idleSince_ + wait;
    if (nowMs >= due) return std::nullopt;
    return due - nowMs;
  };

  // A tap is never split: its up follows its down whatever was pressed
  // meanwhile (at once when stepping), so the program is never left holding
  // the pen when the watch pauses or hands the game over.
  if (tapHalfway_) {
    if (!stepWanted_) {
      if (const auto wait = dueIn(pause(HoldMs))) {
        next.waitMs = wait;
        return next;
      }
    }
    const run_link::Event& tap = run_.events[position_];
    tapHalfway_ = false;
    ++position_;
    stepWanted_ = false;
    idleSince_.reset();
    next.step = Step{Step::Kind::Up, tap.x, tap.y};
    return next;
  }

  if (handOverWanted_) {
    watching_ = false;
    next.handOver = true;
    return next;
  }
  if (Ended() || (paused_ && !stepWanted_)) return next;  // until a key

  const run_link::Event& event = run_.events[position_];
  if (!stepWanted_) {
    if (const auto wait = dueIn(pause(event.kind == run_link::Kind::Up ? HoldMs : GestureMs))) {
      next.waitMs = wait;
      return next;
    }
  }
  idleSince_.reset();
  switch (event.kind) {
    case run_link::Kind::Tap:
      tapHalfway_ = true;
      next.step = Step{Step::Kind::Down, event.x, event.y};
      return next;  // the step ends with the up
    case run_link::Kind::Down:
      next.step = Step{Step::Kind::Down, event.x, event.y};
      break;
    case run_link::Kind::Up:
      next.step = Step{Step::Kind::Up, event.x, event.y};
      break;
    case run_link::Kind::KillFocus:
      next.step = Step{Step::Kind::KillFocus};
      break;
    case run_link::Kind::Restore:
      next.step = Step{Step::Kind::Restore};
      break;
    case run_link::Kind::Close:
      next.step = Step{Step::Kind::Close};
      break;
  }
  ++position_;
  stepWanted_ = false;
  return next;
}

std::string Watch::Title(std::string_view gameTitle, bool gameHidden) const {
  std::string title(gameTitle);
  if (!watching_) return title;
  title += TitleMark;
  title += std::to_string(position_) + "/" + std::to_string(run_.events.size());
  if (Ended()) {
    title += ", ended";
  } else if (paused_) {
    title += ", paused";
  }
  if (speed_ != NormalSpeed) {
    title += ", ";
    title += SpeedName(speed_);
  }
  if (gameHidden) title += ", minimised";
  return title;
}

}  // namespace run_watch
