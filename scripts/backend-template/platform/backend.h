// The @name@ backend's one private header: its state and its files' helpers,
// and what it offers its own tests. The game never includes it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/window_record.h"
#include "platform/platform.h"

namespace @name@ {

// What the system tells the program. This backend's stand-in for the system's
// event queue carries these; a port turns its system's own events into them
// (or straight into the calls of events.cpp).
enum class EventKind { Post, Minimised, Restored, PenDown, PenUp, Close };

struct Event {
  EventKind kind = EventKind::Post;
  UINT message = 0;  // for a post
  WPARAM wParam = 0;
  LPARAM lParam = 0;  // for a post; for the pen, its place (input_messages::PenPosition)
};

// The shared window record, and what this backend adds to it.
struct State : window_record::Record {
  // The virtual display: the last frame shown, 240x320 pixels of 5-6-5.
  std::vector<std::uint16_t> screen;
  std::uint64_t framesShown = 0;
};

extern State state;

// Hands an event to the program from any thread, waking its wait (events.cpp).
void PushEvent(const Event& event);

// Turns the waiting events into messages and window state; with `wait`,
// first blocks until there is one.
void TakeEvents(bool wait);

// Back to a freshly started backend: no window, no events, a blank display.
void Reset();

}  // namespace @name@
