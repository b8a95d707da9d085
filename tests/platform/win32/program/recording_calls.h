// What the Windows backend asked of the system through its watched calls
// (platform/win32/system_calls.h), in order, as the tests' copy records it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/system_calls.h"

namespace recording_calls {

struct Call {
  // "create timer", "wait on timer", "sleep", "begin period", "end period", "foreground",
  // "allow foreground", "look at file", "open for writing", "file facts"
  std::string name;
  // the wait in 100 ns, the sleep in ms, the period in ms, the window's handle,
  // the process allowed, the flags a file is opened with, the facts' reparse tag
  std::int64_t value;
};

extern std::vector<Call> calls;

// Whether the system offers a high-resolution timer (Windows 10 1803 and later).
extern bool offerTimer;

// The monitors, DPI, frame and pointer a test shows the window, which Wine
// (one monitor, one DPI for the session) cannot: with no monitors listed,
// the system's own answer every question.
struct Monitor {
  RECT bounds;  // the monitor on the virtual screen
  RECT work;    // less its taskbars
};
extern std::vector<Monitor> monitors;
extern UINT windowDpi;        // the window's DPI; 0: the system's
extern bool tableFrame;       // the frame of tests/platform/common/fit_cases.h in place of the system's
extern POINT cursor;          // the pointer, while monitors are listed

// A reparse tag the files' facts report on top of what the file really is
// (0: none): Wine makes no cloud files or junctions, so a test pretends.
extern DWORD pretendReparseTag;

}  // namespace recording_calls
