// The run's binary form, the bytes a link deflates (docs/run-link.md):
//
//   format version, rule version          one byte each
//   seed, number of events                unsigned LEB128 varints
//   the events                            one code byte each, then X and Y's
//                                         low byte for the events with a place
//   check                                 CRC-32 of all the bytes before it,
//                                         four bytes, least significant first
//
// Made to compress: a desktop records each tap as "down X Y" then "up X Y" at
// the same place, and the up then costs one byte that is nearly always the
// same, which deflate all but erases.
#include <array>
#include <string>

#include "platform/common/run_link.h"

namespace run_link {

namespace {

// Event codes: the low three bits of an event's first byte.
enum Code : std::uint8_t {
  DownAt = 0,      // down X Y
  UpAt = 1,        // up X Y
  UpWhereDown = 2, // up at the place of the last down
  TapAt = 3,       // tap X Y
  KillFocusCode = 4,
  RestoreCode = 5,
  CloseCode = 6,
};
// Set in a placed event's code when Y is 256 or more: Y's ninth bit.
constexpr std::uint8_t HighY = 0x08;

constexpr int PictureWidth = 240;
constexpr int PictureHeight = 320;
constexpr std::size_t CheckBytes = 4;

constexpr std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> Crc = CrcTable();

void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

void PutPlaced(std::vector<std::uint8_t>& out, Code code, const Event& event) {
  out.push_back(static_cast<std::uint8_t>(code | (event.y >= 256 ? HighY : 0)));
  out.push_back(static_cast<std::uint8_t>(event.x));
  out.push_back(static_cast<std::uint8_t>(event.y & 0xFF));
}

// Reads the body (the bytes between the versions and the check) front to
// back. A body that runs out is cut short and says so at once; any other
// fault is kept to be told only once the check has matched, since a damaged
// link says more by being damaged than by what its damage looks like.
class BodyReader {
 public:
  explicit BodyReader(std::span<const std::uint8_t> body) : body_(body) {}

  bool RanOut() const { return ranOut_; }
  const std::string& Fault() const { return fault_; }
  bool AtEnd() const { return at_ == body_.size(); }

  bool Byte(std::uint8_t& value) {
    if (at_ == body_.size()) {
      ranOut_ = true;
      return false;
    }
    value = body_[at_++];
    return true;
  }

  // An unsigned LEB128 number of at most 32 bits.
  bool Varint(std::uint32_t& value, const char* what) {
    value = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      const std::uint32_t bits = byte & 0x7Fu;
      if (shift == 28 && bits > 0x0F) return Refuse(std::string("the link's ") + what + " is not a 32-bit number");
      value |= bits << shift;
      if ((byte & 0x80) == 0) return true;
      if (shift == 28) return Refuse(std::string("the link's ") + what + " is not a 32-bit number");
    }
  }

  bool Refuse(std::string reason) {
    if (fault_.empty()) fault_ = std::move(reason);
    return false;
  }

  std::size_t Left() const { return body_.size() - at_; }

 private:
  std::span<const std::uint8_t> body_;
  std::size_t at_ = 0;
  bool ranOut_ = false;
  std::string fault_;
};

std::string Numbered(std::size_t number) { return std::to_string(number); }

// Reads the events of the body into `run`; false when it stops at a fault.
bool ReadEvents(BodyReader& reader, Run& run) {
  std::uint32_t count = 0;
  if (!reader.Varint(run.seed, "seed") || !reader.Varint(count, "number of events")) return false;
  if (count > MaxEvents) {
    return reader.Refuse("the link counts " + Numbered(count) + " events, more than " + Numbered(MaxEvents));
  }
  // Each event takes a byte at least: a count past what is left is cut short,
  // and holds no memory for events that are not there.
  run.events.reserve(std::min<std::size_t>(count, reader.Left()));
  bool downSeen = false;
  Event lastDown;
  for (std::size_t number = 1; number <= count; ++number) {
    std::uint8_t code = 0;
    if (!reader.Byte(code)) return false;
    const std::uint8_t kind = code & 0x07;
    const bool placed = kind == DownAt || kind == UpAt || kind == TapAt;
    if (kind == 7 || (code & ~(placed ? 0x0F : 0x07)) != 0) {
      return reader.Refuse("the link's event " + Numbered(number) + " is of no kind Tolvane knows (code " +
                           Numbered(code) + ")");
    }
    Event event;
    if (placed) {
      std::uint8_t x = 0, y = 0;
      if (!reader.Byte(x) || !reader.Byte(y)) return false;
      event.x = x;
      event.y = y + ((code & HighY) != 0 ? 256 : 0);
      if (event.x >= PictureWidth || event.y >= PictureHeight) {
        reader.Refuse("the link's event " + Numbered(number) + " lies off the picture (" + std::to_string(event.x) + ", " +
                      std::to_string(event.y) + ")");
      }
    }
    switch (kind) {
      case DownAt: event.kind = Kind::Down; break;
      case UpAt: event.kind = Kind::Up; break;
      case TapAt: event.kind = Kind::Tap; break;
      case UpWhereDown:
        if (!downSeen) {
          reader.Refuse("the link's event " + Numbered(number) + " lifts the pen where it never went down");
        }
        event = Event{Kind::Up, lastDown.x, lastDown.y};
        break;
      case KillFocusCode: event.kind = Kind::KillFocus; break;
      case RestoreCode: event.kind = Kind::Restore; break;
      default: event.kind = Kind::Close; break;
    }
    if (event.kind == Kind::Down) {
      downSeen = true;
      lastDown = event;
    }
    run.events.push_back(event);
  }
  if (!reader.AtEnd()) return reader.Refuse("the link holds more than the " + Numbered(count) + " events it counts");
  return reader.Fault().empty();
}

}  // namespace

std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) c = Crc[(c ^ byte) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> Pack(const Run& run) {
  std::vector<std::uint8_t> out = {FormatVersion, RuleVersion};
  PutVarint(out, run.seed);
  PutVarint(out, static_cast<std::uint32_t>(run.events.size()));
  bool downSeen = false;
  Event lastDown;
  for (const Event& event : run.events) {
    switch (event.kind) {
      case Kind::Down:
        PutPlaced(out, DownAt, event);
        downSeen = true;
        lastDown = event;
        break;
      case Kind::Up:
        if (downSeen && event.x == lastDown.x && event.y == lastDown.y) {
          out.push_back(UpWhereDown);
        } else {
          PutPlaced(out, UpAt, event);
        }
        break;
      case Kind::Tap: PutPlaced(out, TapAt, event); break;
      case Kind::KillFocus: out.push_back(KillFocusCode); break;
      case Kind::Restore: out.push_back(RestoreCode); break;
      case Kind::Close: out.push_back(CloseCode); break;
    }
  }
  const std::uint32_t check = Checksum(out);
  for (std::size_t i = 0; i < CheckBytes; ++i) out.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
  return out;
}

Reading Unpack(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return {std::nullopt, std::string(CutShort)};
  // The versions come first and are told first: a later format may lay out
  // everything after them differently.
  if (bytes[0] > FormatVersion) {
    return {std::nullopt, "the link is for a newer version of Tolvane (format " + Numbered(bytes[0]) + ")"};
  }
  if (bytes[0] != FormatVersion) {
    return {std::nullopt, "the link's format (" + Numbered(bytes[0]) + ") is not one Tolvane ever wrote"};
  }
  if (bytes[1] != RuleVersion) {
    return {std::nullopt, "the link's run was played under other rules (rule version " + Numbered(bytes[1]) + ")"};
  }
  if (bytes.size() < 2 + CheckBytes) return {std::nullopt, std::string(CutShort)};

  const std::size_t checked = bytes.size() - CheckBytes;
  BodyReader reader(bytes.subspan(2, checked - 2));
  Run run;
  const bool whole = ReadEvents(reader, run);
  if (reader.RanOut()) return {std::nullopt, std::string(CutShort)};
  std::uint32_t check = 0;
  for (std::size_t i = 0; i < CheckBytes; ++i) check |= static_cast<std::uint32_t>(bytes[checked + i]) << (8 * i);
  if (check != Checksum(bytes.first(checked))) {
    return {std::nullopt, "the link is damaged: its check does not match its contents"};
  }
  if (!whole) return {std::nullopt, reader.Fault()};
  return {std::move(run), ""};
}

}  // namespace run_link
