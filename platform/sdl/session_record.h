// The record of a played session (tolvane --record FILE), kept by the shared
// recorder (common/session_record.h) in a file of the user's choosing, so
// that a session can be attached to a bug report and replayed headless.
#pragma once

#include <string>

#include "platform/platform.h"

namespace sdl_backend {

// Remembers where to record and the seed the record names. Touches no file:
// a second start, which only brings the running copy back, must create or
// change nothing.
void PrepareRecord(const std::string& path, DWORD seed);

// Once this copy knows it is the one that plays: opens the file, which must
// be a regular file or not exist yet (never through a symbolic link, and a
// named pipe is refused at once rather than waited on), empties it and writes
// the seed line. Returns "" when recording or when no record was asked for;
// else the line that says why the record cannot be made (recording refused).
std::string StartRecord();

// Whether a record was asked for and refused at start: the program then ends
// with a failure, since the player asked for a record they would not get.
bool RecordRefused();

// Appends the input that came from outside the program (the pen, the loss of
// the screen, the restore request, the close), as soon as it came, so that a
// crash loses nothing. A write that fails stops the record on a whole line
// and says so once on standard error.
void RecordInput(UINT message, LPARAM lParam = 0);

// Closes the file; what was written stays.
void StopRecord();

}  // namespace sdl_backend
