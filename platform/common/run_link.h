// A played run as a link: the record's seed and events in a compact,
// versioned binary form, compressed with raw deflate and written in base64url
// after "#run=". Every program reads and writes links through this one
// module: the replay tool, the desktop and Windows programs (--watch), and the
// page (which inflates with the browser's own DecompressionStream and hands
// the bytes to Unpack).
//
// A link is data only. Every reading either gives a whole run that lies on
// the picture, or refuses with a one-line reason and gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace run_link {

// The inputs a record holds, in the replay script's words.
enum class Kind : std::uint8_t {
  Down,       // down X Y
  Up,         // up X Y
  Tap,        // tap X Y: down, then up at the same place
  KillFocus,  // killfocus
  Restore,    // restore
  Close,      // close
};

struct Event {
  Kind kind = Kind::Tap;
  int x = 0;  // picture pixels, 0..239 (0 for events without a place)
  int y = 0;  // picture pixels, 0..319
  friend bool operator==(const Event&, const Event&) = default;
};

struct Run {
  std::uint32_t seed = 0;
  std::vector<Event> events;
  friend bool operator==(const Run&, const Run&) = default;
};

// Either a run, or the one-line reason it was refused (no newline).
struct Reading {
  std::optional<Run> run;
  std::string reason;
};

// The link format's version, and the version of the game's rules a run was
// played under: a run replays the same only under the same rules.
inline constexpr std::uint8_t FormatVersion = 1;
inline constexpr std::uint8_t RuleVersion = 1;

// Bounds a reader holds every link to, so that no link can make it work long
// or hold much: the whole link's length, the inflated payload's size, and the
// number of events.
inline constexpr std::size_t MaxLinkChars = 64 * 1024;
inline constexpr std::size_t MaxPackedBytes = 1 << 20;
inline constexpr std::size_t MaxEvents = 200'000;

// The fragment's key: a link is BASE + "#run=" + payload.
inline constexpr std::string_view FragmentKey = "#run=";

// The page has no one published address (anyone may serve it), so a link
// made without a base is the bare fragment, which any copy of the page opens
// when pasted after its own address.
inline constexpr std::string_view DefaultBase = "";

// A record as the recorders write it and the replay tool reads it: a first
// line "# seed S", then one event a line. Other comment lines and blank lines
// are skipped. Refused (with the line's number in the reason) when a line is
// malformed or a place lies off the picture.
Reading FromRecordText(std::string_view text);

// The same reading line by line, for the replay tool, which may take the seed
// from its command line instead and names a bad line by its number: the seed
// the first line names (if it is "# seed S"), each event with the line it
// stood on, or the first malformed line and what is wrong with it (and then
// no events at all).
struct RecordLines {
  std::optional<std::uint32_t> seed;
  std::vector<Event> events;
  std::vector<int> lines;  // the line of each event, counted from 1
  int errorLine = 0;       // 0 when every line is sound
  std::string error;       // "Y must be a whole number from 0 to 319", ...
};
RecordLines ReadRecordLines(std::string_view text);

// The record of a run: "# seed S", then one line an event.
std::string ToRecordText(const Run& run);

// The binary form before compression (docs/run-link.md says it byte for byte).
// Pack expects a run that lies on the picture (as every reading gives).
std::vector<std::uint8_t> Pack(const Run& run);
Reading Unpack(std::span<const std::uint8_t> bytes);

// The check that ends the binary form: CRC-32 (the one of zip and PNG) of
// the bytes before it. Raw deflate carries no check of its own, and a changed
// character must not replay a different run.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes);

// base64url without padding. FromBase64Url refuses any other character, and
// a length no encoder gives.
std::string ToBase64Url(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text);

// The first half of reading a link, which needs no inflating: the deflated
// payload of a whole address, a "#run=..." fragment or the payload alone, or
// why it is refused (too long, empty, a character that is not base64url).
// The page inflates the bytes with the browser's own streams, then unpacks.
// A link cut short often ends in a character whose left-over bits are not
// zero, as no encoder's are: `looseEnd` says so, and once the bytes have
// inflated whole (so the link is not merely cut short) the link is refused
// as damaged (LooseEnd).
struct Payload {
  std::optional<std::vector<std::uint8_t>> deflated;
  std::string reason;
  bool looseEnd = false;
};
Payload ReadPayload(std::string_view link);

// What a reader says of a payload that inflates to too much, stops before its
// end, is not deflate data or goes on past its end: the same words on every
// platform (the page says them of what its own inflating finds).
inline constexpr std::string_view InflatesTooFar = "the link's payload inflates past 1 MiB";
inline constexpr std::string_view CutShort = "the link is cut short";
inline constexpr std::string_view NotDeflate = "the link is damaged: its payload is not deflate data";
inline constexpr std::string_view PastTheEnd = "the link is damaged: it goes on past its payload's end";
inline constexpr std::string_view LooseEnd = "the link is damaged: its last character is not one base64url ends with";

// Whole links, with zlib's raw deflate (native programs and tools; the page
// compresses with the browser's own streams).
// MakeLink gives BASE + "#run=" + payload; an empty base gives the bare fragment.
std::string MakeLink(const Run& run, std::string_view base = DefaultBase);
// Reads a whole address, a "#run=..." fragment, or the payload alone.
Reading ReadLink(std::string_view link);

// Whether the text is a link rather than a record (it holds "#run=").
bool LooksLikeLink(std::string_view text);

}  // namespace run_link
