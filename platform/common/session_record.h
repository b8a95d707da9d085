// The record of a played session, kept by every backend in one form: the
// replay tool's script. The first line names the seed ("# seed S"), then each
// input from outside the program follows as one line, in the words that
// tolvane-replay reads: "down X Y" and "up X Y" in picture pixels,
// "killfocus", "restore" and "close".
//
// A record never lies: it holds whole lines only (a write that fails or
// falls short is cut back to the last complete line, so a replay never meets
// "down 12" nor replays "up 123 2" at the wrong place), and when recording
// stops on a failure the player is told once, with the reason, in one line:
// "tolvane: recording stopped: NAME: REASON".
//
// Where the bytes go is the backend's: it supplies a Sink. A desktop writes a
// file it has opened (and checked) itself; the page keeps the record in
// memory (MemorySink) and offers it as a download.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace session_record {

// Where a record's bytes go. Each call either does all it was asked or says
// why not; the recorder makes the rules (whole lines, one report).
class Sink {
 public:
  virtual ~Sink() = default;

  // Appends the bytes after everything written so far. Returns how many were
  // written: all of them, or fewer with `reason` set (a full disk, a size
  // limit, a lost file) when the rest could not be.
  virtual std::size_t Write(std::string_view bytes, std::string& reason) = 0;

  // Cuts what has been written back to its first `length` bytes, so that the
  // next write follows them; false with `reason` set if it cannot.
  virtual bool Truncate(std::size_t length, std::string& reason) = 0;
};

// The record kept in memory, up to a limit: a few bytes an event, so a
// session of hours is well under the default megabytes. Past the limit a
// write fails like a full disk, and the recorder says so.
class MemorySink : public Sink {
 public:
  explicit MemorySink(std::size_t limit = DefaultLimit) : limit_(limit) {}

  static constexpr std::size_t DefaultLimit = 8u << 20;

  std::size_t Write(std::string_view bytes, std::string& reason) override;
  bool Truncate(std::size_t length, std::string& reason) override;

  const std::string& Text() const { return text_; }

 private:
  std::size_t limit_;
  std::string text_;
};

// How the recorder tells the player that recording stopped: one line, without
// its newline. The default writes it to standard error.
using Reporter = void (*)(const std::string& line);
void ReportOnStandardError(const std::string& line);

class Recorder {
 public:
  explicit Recorder(Reporter report = ReportOnStandardError) : report_(report) {}
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Begins the record in `sink` (which must outlive it): empties it, then
  // writes the seed line. `name` names the record in the failure report (the
  // file's path, "the page's record"). False, reported, if even that failed.
  bool Start(Sink& sink, std::string name, std::uint32_t seed);

  // Appends the line for a message that came from outside the program, if it
  // is one the replay tool knows: the pen (WM_LBUTTONDOWN, WM_LBUTTONUP, the
  // position in picture pixels in lParam), the loss of the screen
  // (WM_KILLFOCUS), the restore request (WM_USER) and the close (WM_CLOSE).
  // Anything else is not an input and is left out.
  void Input(UINT message, LPARAM lParam = 0);

  // Stops recording quietly (the program's end, the sink going away); what
  // has been written stays.
  void Stop();

  bool Recording() const { return sink_ != nullptr; }
  // Whether recording stopped on a failure (and said so).
  bool Failed() const { return failed_; }
  // The length of the record's whole lines so far.
  std::size_t Length() const { return length_; }

 private:
  void Append(std::string_view line);
  void Fail(const std::string& reason);

  Reporter report_;
  Sink* sink_ = nullptr;
  std::string name_;
  std::size_t length_ = 0;
  bool failed_ = false;
};

}  // namespace session_record
