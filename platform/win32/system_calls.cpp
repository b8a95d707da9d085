// The system's own calls behind platform/win32/system_calls.h.
#include "platform/win32/system_calls.h"

#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32_calls {

HANDLE CreateHighResolutionTimer() {
  return CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
}

bool WaitOnTimer(HANDLE timer, std::int64_t hundredsOfNanoseconds) {
  LARGE_INTEGER due{};
  due.QuadPart = -hundredsOfNanoseconds;  // negative: relative to now
  if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) return false;
  return WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
}

void SleepMilliseconds(DWORD milliseconds) { ::SleepEx(milliseconds, FALSE); }

void BeginFineTimerPeriod() { timeBeginPeriod(1); }

void EndFineTimerPeriod() { timeEndPeriod(1); }

BOOL SetForegroundWindow(HWND window) { return (::SetForegroundWindow)(window); }

}  // namespace win32_calls
