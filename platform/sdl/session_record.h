// The record of a played session (tolvane --record FILE): the seed, then every
// input from outside the program in the replay tool's script form, so that a
// session can be attached to a bug report and replayed headless.
#pragma once

#include <string>

#include "platform/platform.h"

namespace sdl_backend {

// Opens FILE for the record without touching what it holds: a second start
// that only brings the running copy back must not truncate that copy's record.
// Returns an error message, or "" when the file can be written.
std::string PrepareRecord(const std::string& path, DWORD seed);

// Once the program owns its window: empties the file and writes the seed line.
void StartRecord();

// Appends one event, flushed at once so that a crash loses nothing: a pen
// event in image pixels, or a focus loss, restore request or close.
void RecordPen(bool down, LPARAM position);
void RecordEvent(const char* name);

void StopRecord();

}  // namespace sdl_backend
