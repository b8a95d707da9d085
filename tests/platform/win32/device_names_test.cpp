// Windows' device names (platform/win32/device_names.h): text only, so this
// table runs on every build, not only the Windows one under Wine.
#include "platform/win32/device_names.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceNames, AreKnownFromThePathsTextAlone) {
  const struct {
    const wchar_t* path;
    bool device;
  } cases[] = {
      // The reserved names, in any case, with an extension, trailing spaces or a colon, in any folder.
      {L"CON", true},
      {L"con", true},
      {L"Nul.txt", true},
      {L"PRN.tar.gz", true},
      {L"aux ", true},
      {L"NUL . txt", true},
      {L"NUL:", true},
      {L"COM1", true},
      {L"com9.log", true},
      {L"LPT1", true},
      {L"lpt0", true},
      {L"COM\u00B9", true},
      {L"LPT\u00B2.txt", true},
      {L"COM\u00B3", true},
      {L"CONOUT$", true},
      {L"conin$", true},
      {L"C:\\Users\\me\\NUL.txt", true},
      {L"C:/games/records/com1", true},
      {L"D:LPT3", true},
      {L"\\\\server\\share\\CON", true},
      // The device namespace, and \\?\ paths that name no drive, share or volume.
      {L"\\\\.\\COM1", true},
      {L"\\\\.\\pipe\\tolvane", true},
      {L"//./PhysicalDrive0", true},
      {L"\\\\?\\GLOBALROOT\\Device\\Serial0", true},
      {L"\\\\?\\globalroot\\Device\\HarddiskVolume1\\x", true},
      {L"\\\\?\\COM1", true},
      {L"\\??\\NUL", true},
      // Files, however close their names come.
      {L"record.txt", false},
      {L"CONSOLE.txt", false},
      {L"COM10", false},
      {L"COM", false},
      {L"LPT", false},
      {L"LPT1x", false},
      {L"NULL", false},
      {L"my CON.txt", false},
      {L"CON\\record.txt", false},
      {L"C:\\Users\\me\\auxiliary.txt", false},
      {L"C:\\COM\u00B9 files\\x.txt", false},
      {L"\\\\?\\C:\\very\\long\\path\\record.txt", false},
      {L"\\\\?\\UNC\\server\\share\\record.txt", false},
      {L"\\\\?\\Volume{26a21bda-a627-11d7-9931-806e6f6e6963}\\record.txt", false},
      {L"\\\\server\\share\\record.txt", false},
      {L"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(win32::NamesADevice(c.path), c.device) << "path index " << (&c - cases);
  }
}

}  // namespace
