// The browser backend's one private header: its state and its files' helpers.
#pragma once

#include <cstdint>

#include "platform/common/session_record.h"
#include "platform/common/window_record.h"
#include "platform/platform.h"

namespace web {

// The shared window record, and what the page adds to it.
struct WebState : window_record::Record {
  bool restoredOther = false;  // a second page: it sent the restore request to the first

  // The session, always kept in memory as a replay script, which the page
  // offers as a download ("Save a record").
  session_record::MemorySink recordText;
  session_record::Recorder record;
};

extern WebState state;

// Turns the page's waiting events into messages and window state (events.cpp).
void TakePageEvents();

// The seed of this session: what the tick count's first reading, which
// start-up seeds the levels with, gives (clock.cpp).
std::uint32_t SessionSeed();

}  // namespace web
