// The browser backend's state and helpers, for its own source files only.
#pragma once

#include "platform/common/window_record.h"
#include "platform/platform.h"

namespace web_backend {

// The shared window record, and what the page adds to it.
struct WebState : window_record::Record {
  bool restoredOther = false;  // a second page: it sent the restore request to the first
};

extern WebState state;

// Turns the page's waiting events into messages and window state (events.cpp).
void TakePageEvents();

}  // namespace web_backend
