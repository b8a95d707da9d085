// What the Windows backend asked of the system through its watched calls
// (platform/win32/system_calls.h), in order, as the tests' copy records it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/system_calls.h"

namespace recording_calls {

struct Call {
  std::string name;    // "create timer", "wait on timer", "sleep", "begin period", "end period", "foreground"
  std::int64_t value;  // the wait in 100 ns, the sleep in ms, the period in ms, the window's handle
};

extern std::vector<Call> calls;

// Whether the system offers a high-resolution timer (Windows 10 1803 and later).
extern bool offerTimer;

}  // namespace recording_calls
