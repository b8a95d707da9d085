// The headless backend's virtual clock: time passes only when the game sleeps.
#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace headless {

void SetTickCount(DWORD ticks) { state.ticks = ticks; }

std::uint64_t SleptMilliseconds() { return state.slept; }

}  // namespace headless

DWORD GetTickCount() { return headless::state.ticks; }

void Sleep(DWORD milliseconds) {
  headless::state.ticks += milliseconds;  // wraps like the real tick count
  headless::state.slept += milliseconds;
}
