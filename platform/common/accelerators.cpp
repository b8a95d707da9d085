// Matching key presses against an accelerator table.
#include "platform/common/accelerators.h"

#include "platform/common/resource_table.h"

int AcceleratorCommand(HACCEL table, const MSG& message, KeyModifiers held) {
  if (message.message != WM_KEYDOWN) return -1;
  for (const ACCEL& entry : AcceleratorEntries(table)) {
    if (!(entry.fVirt & FVIRTKEY) || entry.key != message.wParam) continue;
    if (((entry.fVirt & FCONTROL) != 0) != held.control) continue;
    if (((entry.fVirt & FSHIFT) != 0) != held.shift) continue;
    if (((entry.fVirt & FALT) != 0) != held.alt) continue;
    return entry.cmd;
  }
  return -1;
}
