// An optional record of when each frame reached the screen, for the
// measurement scripts in bench/: off unless TOLVANE_PRESENT_LOG names a file.
// One line per frame shown, a time in microseconds on the clock the backend
// gives (the desktop's CLOCK_MONOTONIC, Windows' wall clock), so a script can
// set each present beside the moment it sent a click.
#pragma once

#include <cstdint>

namespace present_log {

// Opens the file that TOLVANE_PRESENT_LOG names, once; nothing if unset.
void Open();
void Close();

// Whether a record is being kept: one test per frame when none was asked for.
bool Wanted();

// Appends the time of a present that has just been shown.
void Write(std::int64_t microseconds);

}  // namespace present_log
