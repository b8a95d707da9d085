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

// A reparse tag the files' facts report on top of what the file really is
// (0: none): Wine makes no cloud files or junctions, so a test pretends.
extern DWORD pretendReparseTag;

}  // namespace recording_calls
