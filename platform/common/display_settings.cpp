// The display settings of a backend whose screen never turns under the
// program (a desktop window, a page): always portrait, never changed.
#include "platform/platform.h"

// The program has no business changing the desktop's mode: report portrait,
// change nothing.
LONG ChangeDisplaySettingsEx(LPCWSTR, DEVMODEW* mode, HWND, DWORD flags, void*) {
  if (mode != nullptr && (flags & CDS_TEST) && (mode->dmFields & DM_DISPLAYORIENTATION)) {
    mode->dmDisplayOrientation = DMDO_0;
  }
  return 0;
}

BOOL EnumDisplaySettings(LPCWSTR, DWORD, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  mode->dmDisplayOrientation = DMDO_0;
  return TRUE;
}
