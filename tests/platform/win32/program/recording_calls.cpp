// The Windows backend's watched system calls (platform/win32/system_calls.h),
// recorded: linked into the backend's tests in place of the system's, so that
// a test sees each call and its arguments. The waits still really wait, on
// the system's own timer and sleep, so the backend runs as it would.
#include "tests/platform/win32/program/recording_calls.h"

namespace recording_calls {

std::vector<Call> calls;
bool offerTimer = true;

}  // namespace recording_calls

namespace win32_calls {

using recording_calls::calls;

HANDLE CreateHighResolutionTimer() {
  calls.push_back({"create timer", 0});
  // Whether Wine honours the high-resolution flag or not, an ordinary
  // waitable timer waits the same way; without one the backend falls back.
  return recording_calls::offerTimer ? CreateWaitableTimerW(nullptr, FALSE, nullptr) : nullptr;
}

bool WaitOnTimer(HANDLE timer, std::int64_t hundredsOfNanoseconds) {
  calls.push_back({"wait on timer", hundredsOfNanoseconds});
  LARGE_INTEGER due{};
  due.QuadPart = -hundredsOfNanoseconds;
  return SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) && WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
}

void SleepMilliseconds(DWORD milliseconds) {
  calls.push_back({"sleep", milliseconds});
  ::SleepEx(milliseconds, FALSE);
}

void BeginFineTimerPeriod() { calls.push_back({"begin period", 1}); }

void EndFineTimerPeriod() { calls.push_back({"end period", 1}); }

BOOL SetForegroundWindow(HWND window) {
  calls.push_back({"foreground", static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(window))});
  return TRUE;
}

}  // namespace win32_calls
