// The @name@ backend's clock: milliseconds of the system's steady clock, and
// a Sleep paced from the previous deadline (common/sleep_pacing.h).
#include <chrono>
#include <thread>

#include "platform/common/sleep_pacing.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t NowMicroseconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
}

sleep_pacing::Pacer pacer;

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(NowMicroseconds() / 1000); }

void Sleep(DWORD milliseconds) {
  const std::uint64_t now = NowMicroseconds();
  const std::uint64_t deadline = pacer.Deadline(now, std::uint64_t{milliseconds} * 1000);
  if (deadline > now) std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
}
