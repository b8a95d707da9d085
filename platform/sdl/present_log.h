// An optional record of when each frame reached the window, for the
// measurement scripts in bench/: off unless TOLVANE_PRESENT_LOG names a file.
#pragma once

#include <cstdio>

namespace sdl_backend {

extern std::FILE* presentLog;  // the open record, or null when none was asked for

// Opens the file that TOLVANE_PRESENT_LOG names, once; nothing if unset.
void OpenPresentLog();
void ClosePresentLog();

// Appends the time of a present that has just been shown.
void WritePresentTime();

// One test of a pointer per frame when no record was asked for.
inline void NotePresent() {
  if (presentLog != nullptr) WritePresentTime();
}

}  // namespace sdl_backend
