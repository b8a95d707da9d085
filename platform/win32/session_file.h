// The Windows program's record of a played session (tolvane --record FILE):
// the shared recorder (common/session_record.h) writing to a file with the
// system's own calls, by the same rules as the desktop's: whole lines, a
// failure said once, and nothing but a regular file ever written.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/win32/system_calls.h"

namespace win32 {

// Remembers where to record and the seed the record names. Touches no file:
// a second start, which only brings the running copy back, creates nothing.
void PrepareRecord(const std::wstring& path, DWORD seed);

// Once this copy knows it is the one that plays (its window is being made):
// opens the file, which must be a regular file or not exist yet (never a link,
// a device or a pipe), empties it and writes the seed line. Returns "" when
// recording or when no record was asked for; else what to tell the player.
// A device's name (device_names.h) is refused before anything is opened.
std::wstring StartRecord();

// Why a record that was asked for was refused ("" if it was not): the
// program then says so and ends with 1.
std::wstring RecordRefusal();

// Why a file with these facts is no place for a record ("" if it is one): a
// device or a pipe, a folder, or a link (a reparse point whose tag is a name
// surrogate: a symbolic link, a junction, a mount point). Other reparse points,
// such as the placeholders of a synced folder's cloud files, are files.
std::wstring RecordRefusalFor(const win32_calls::FileFacts& facts);

// Appends an input from outside the program (the pen, the loss of the screen,
// the restore request, the close), as it comes.
void RecordInput(UINT message, LPARAM lParam = 0);

// Closes the file; what was written stays.
void StopRecord();

}  // namespace win32
