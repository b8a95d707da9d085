// Which paths name a device rather than a file on Windows, read from the path's
// text alone: the record must refuse them before anything opens them, since
// opening a serial port or a printer already does something to it.
#pragma once

#include <string_view>

namespace win32 {

// True for a path Windows would take to a device, or might: a reserved name
// as the last part (CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9, with
// the superscript digits ¹²³ too, and the console's CONIN$ and CONOUT$), in any
// case, with or without an extension, with trailing spaces or a colon; a path
// in the device namespace (\\.\, or //./); and a \\?\ path that names no drive,
// share or volume (\\?\GLOBALROOT\..., \\?\COM1). Pure text: nothing is looked at.
bool NamesADevice(std::wstring_view path);

}  // namespace win32
