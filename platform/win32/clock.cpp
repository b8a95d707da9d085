// The Windows backend's pause: the game's Sleep, paced from the previous
// deadline (platform/common/sleep_pacing.h) against the performance counter,
// so that drawing a frame does not add to an animation's length. The tick
// count is the system's own GetTickCount.
#include "platform/common/sleep_pacing.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

sleep_pacing::Pacer pacer;  // keeps the frames of an animation at their pace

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

}  // namespace

void PacedSleep(DWORD milliseconds) {
  static const std::uint64_t perSecond = CounterFrequency();
  const std::uint64_t now = Counter();
  const std::uint64_t deadline = pacer.Deadline(now, std::uint64_t{milliseconds} * perSecond / 1000);
  // The system's Sleep wakes at its timer's ticks: sleep the whole
  // milliseconds left, then give up the rest of the slice until the deadline.
  for (std::uint64_t at = Counter(); at < deadline; at = Counter()) {
    const std::uint64_t left = (deadline - at) * 1000 / perSecond;
    ::SleepEx(left > 1 ? static_cast<DWORD>(left - 1) : 0, FALSE);
  }
}

std::int64_t win32_backend::WallClockMicroseconds() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  // FILETIME counts 100 ns from 1601; the Unix epoch is 11644473600 s later.
  const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10) - std::int64_t{11644473600} * 1000000;
}
