// The Windows backend's pause: the game's Sleep, paced from the previous
// deadline (platform/common/sleep_pacing.h) against the performance counter,
// so that drawing a frame does not add to an animation's length. The tick
// count is the system's own GetTickCount.
//
// Windows wakes a sleeping thread only at its timer's ticks, every 15.6 ms
// unless some program asks for more, which would make each 4 ms row of a
// panel's slide last a whole tick (see docs/windows.md). So a pause waits on a
// high-resolution waitable timer where the system has one (Windows 10 1803 and
// later); elsewhere it asks for a 1 ms timer period, and holds it only while
// the game animates: from the first pause after a message until the message
// loop asks for the next message, never while the game waits for input.
#include "platform/common/sleep_pacing.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"
#include "platform/win32/system_calls.h"

namespace {

sleep_pacing::Pacer pacer;  // keeps the frames of an animation at their pace
HANDLE fineTimer = nullptr;  // the high-resolution timer, once made
bool fineTimerTried = false;  // made, or found missing, at the first pause
bool periodHeld = false;      // the fallback's 1 ms timer period is in force

std::uint64_t Counter() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<std::uint64_t>(now.QuadPart);
}

std::uint64_t CounterFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<std::uint64_t>(frequency.QuadPart);
}

// `ticks` of a clock counting `perSecond` a second, in `unit`ths of a second, rounded up.
std::uint64_t RoundedUp(std::uint64_t ticks, std::uint64_t perSecond, std::uint64_t unit) {
  return (ticks * unit + perSecond - 1) / perSecond;
}

}  // namespace

void PacedSleep(DWORD milliseconds) {
  static const std::uint64_t perSecond = CounterFrequency();
  const std::uint64_t deadline = pacer.Deadline(Counter(), std::uint64_t{milliseconds} * perSecond / 1000);
  if (!fineTimerTried) {
    fineTimerTried = true;
    fineTimer = win32_calls::CreateHighResolutionTimer();
  }
  // Each wait ends at the deadline or just after it, never before: a wake-up
  // a little late costs nothing, as the next pause counts from the deadline.
  for (std::uint64_t at = Counter(); at < deadline; at = Counter()) {
    const std::uint64_t left = deadline - at;
    if (fineTimer != nullptr &&
        win32_calls::WaitOnTimer(fineTimer, static_cast<std::int64_t>(RoundedUp(left, perSecond, 10'000'000)))) {
      continue;
    }
    if (!periodHeld) {
      win32_calls::BeginFineTimerPeriod();
      periodHeld = true;
    }
    win32_calls::SleepMilliseconds(static_cast<DWORD>(RoundedUp(left, perSecond, 1000)));
  }
}

std::int64_t win32::WallClockMicroseconds() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // FILETIME counts 100 ns from 1601; the Unix epoch is 11644473600 s later.
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10) - std::int64_t{11644473600} * 1000000;
}

void win32::AnimationsOver() {
  if (!periodHeld) return;
  win32_calls::EndFineTimerPeriod();
  periodHeld = false;
}

BOOL GetMessageAfterAnimations(LPMSG message, HWND window, UINT first, UINT last) {
  // The game animates only while it handles a message: by the time the loop
  // asks for the next one, every animation of the last has ended.
  win32::AnimationsOver();
  return win32::GetGameMessage(message, window, first, last);
}
