// The page's viewer of a run link: a module of its own, loaded only when the
// address holds a link. It reads the link's bytes through the one decoder
// every program shares (run_link), and draws the run at any position by
// running the whole program from the start on the headless backend, as the
// replay tool does, so that its picture at position k is the tool's picture
// of the first k events by construction. Nothing waits: the headless clock
// skips every pause, and a call returns once its picture is ready.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/game_display.h"
#include "platform/common/run_link.h"
#include "platform/platform.h"
#include "tools/replay/runner.h"

namespace {

constexpr int Width = 240;
constexpr int Height = 320;

run_link::Run run;          // the run opened last
std::string reason;         // why the last reading was refused
bool looseEnd = false;      // the link's last character had bits left over
std::vector<std::uint8_t> bytes;  // what the page hands in: the payload's text, or the inflated bytes
std::array<std::uint8_t, Width * Height * 4> picture{};

replay::EventKind ReplayKind(run_link::Kind kind) {
  switch (kind) {
    case run_link::Kind::Down: return replay::EventKind::Down;
    case run_link::Kind::Up: return replay::EventKind::Up;
    case run_link::Kind::Tap: return replay::EventKind::Tap;
    case run_link::Kind::KillFocus: return replay::EventKind::KillFocus;
    case run_link::Kind::Restore: return replay::EventKind::Restore;
    case run_link::Kind::Close: return replay::EventKind::Close;
  }
  return replay::EventKind::Tap;
}

// The back buffer (or, once the program has closed, the display) widened to
// RGBA as the replay tool's pictures and the page's canvas widen it.
void WidenFrame() {
  const std::uint8_t* frame = replay::CurrentFrame();
  const bool rgb565 = (GXGetDisplayProperties().ffFormat & kfDirect565) != 0;
  for (std::size_t i = 0; i < std::size_t{Width} * Height; ++i) {
    const unsigned pixel = static_cast<unsigned>(frame[2 * i]) | (static_cast<unsigned>(frame[2 * i + 1]) << 8);
    std::uint8_t* out = &picture[4 * i];
    if (rgb565) {
      out[0] = game_display::Widen((pixel >> 11) & 0x1F, 5);
      out[1] = game_display::Widen((pixel >> 5) & 0x3F, 6);
    } else {
      out[0] = game_display::Widen((pixel >> 10) & 0x1F, 5);
      out[1] = game_display::Widen((pixel >> 5) & 0x1F, 5);
    }
    out[2] = game_display::Widen(pixel & 0x1F, 5);
    out[3] = 0xFF;
  }
}

}  // namespace

extern "C" {

// Room for `length` bytes that the page writes before the next call.
EMSCRIPTEN_KEEPALIVE std::uint8_t* tolvane_viewer_buffer(int length) {
  bytes.assign(static_cast<std::size_t>(length < 0 ? 0 : length), 0);
  return bytes.data();
}

// The buffer holds the page's address: turns it into the link's deflated
// payload in place, as every program reads a link's text. 0, with the
// reason, if it is refused (too long, empty, not base64url).
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_read_link() {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  run_link::Payload payload = run_link::ReadPayload(text);
  looseEnd = payload.looseEnd;
  if (!payload.deflated) {
    reason = payload.reason;
    bytes.clear();
    return 0;
  }
  bytes = std::move(*payload.deflated);
  return 1;
}

// Whether the link's last character had bits left over that no encoder sets:
// a link that then inflates whole is damaged (run_link::ReadPayload).
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_loose_end() { return looseEnd ? 1 : 0; }

// The words every reader says of what inflating finds (run_link.h), by
// number: 0 inflates too far, 1 cut short, 2 not deflate data, 3 goes on past
// its end, 4 a loose last character.
EMSCRIPTEN_KEEPALIVE const char* tolvane_viewer_words(int which) {
  switch (which) {
    case 0: return run_link::InflatesTooFar.data();
    case 1: return run_link::CutShort.data();
    case 2: return run_link::NotDeflate.data();
    case 3: return run_link::PastTheEnd.data();
    default: return run_link::LooseEnd.data();
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* tolvane_viewer_bytes() { return bytes.data(); }
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_byte_count() { return static_cast<int>(bytes.size()); }

// The buffer holds the inflated bytes: reads the run from them. 1 when it is
// a whole run on the picture; 0, with the reason, when it is refused.
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_open() {
  run_link::Reading reading = run_link::Unpack(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
  bytes.clear();
  if (!reading.run) {
    reason = reading.reason;
    run = {};
    return 0;
  }
  run = std::move(*reading.run);
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* tolvane_viewer_reason() { return reason.c_str(); }
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_length() { return static_cast<int>(run.events.size()); }
EMSCRIPTEN_KEEPALIVE double tolvane_viewer_seed() { return static_cast<double>(run.seed); }

// The event at `index`: its kind (run_link::Kind's number) and its place.
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_event_kind(int index) {
  return static_cast<int>(run.events.at(static_cast<std::size_t>(index)).kind);
}
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_event_x(int index) { return run.events.at(static_cast<std::size_t>(index)).x; }
EMSCRIPTEN_KEEPALIVE int tolvane_viewer_event_y(int index) { return run.events.at(static_cast<std::size_t>(index)).y; }

// The picture after the run's first `count` events: the program run afresh
// from its start, then widened to 240x320 RGBA.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tolvane_viewer_picture(int count) {
  std::vector<replay::Event> events;
  const std::size_t end = std::min(run.events.size(), static_cast<std::size_t>(count < 0 ? 0 : count));
  events.reserve(end);
  for (std::size_t i = 0; i < end; ++i) {
    replay::Event event{ReplayKind(run.events[i].kind)};
    event.x = run.events[i].x;
    event.y = run.events[i].y;
    events.push_back(event);
  }
  replay::ResetAll();
  replay::Run(run.seed, events);
  WidenFrame();
  return picture.data();
}

}  // extern "C"
