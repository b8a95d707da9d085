// The optional record of when each frame reached the window (see present_log.cpp).
#pragma once

#include "platform/platform.h"

namespace win32_backend {

// Appends the time of a present just shown, when TOLVANE_PRESENT_LOG asks for it.
void NotePresent();

}  // namespace win32_backend
