// The file a POSIX desktop keeps its session record in (tolvane --record
// FILE): only ever a regular file, checked before and after it is opened.
#pragma once

#include <memory>
#include <string>

#include "platform/common/session_record.h"

namespace session_file {

// Opens the record's file for writing, without emptying it (the recorder cuts
// it back): it must be a regular file or not exist yet, is never reached
// through a symbolic link, and a named pipe or a device is refused before it
// is opened (opening some devices does something; a pipe would wait for a
// reader). nullptr, with why in the player's words, when it is refused.
std::unique_ptr<session_record::Sink> Open(const std::string& path, std::string& why);

}  // namespace session_file
