// The SDL backend's clock. The tick count counts from the system's start, as
// on the handheld, rather than from the program's: the program seeds its levels
// with it, and a count that starts near zero at every launch would give a
// handful of seeds. The game's --seed N (and its session record) sets where
// the program's first reading starts instead.
#include <time.h>

#include "platform/common/sleep_pacing.h"
#include "platform/sdl/backend.h"

namespace {

DWORD tickOffset = 0;      // added to the system's count
bool startPending = false;  // the next reading is to give startTick
DWORD startTick = 0;

DWORD SystemTicks() {
  const Uint64 counter = SDL_GetPerformanceCounter();
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 milliseconds = counter / perSecond * 1000 + counter % perSecond * 1000 / perSecond;
  return static_cast<DWORD>(milliseconds);  // wraps after about 49.7 days, like the original
}

}  // namespace

DWORD GetTickCount() {
  const DWORD system = SystemTicks();
  if (startPending) {
    startPending = false;
    tickOffset = startTick - system;  // unsigned: wraps as the count itself does
  }
  return system + tickOffset;
}

namespace sdl {

DWORD SystemTickCount() { return SystemTicks(); }

std::int64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

// The program seeds its levels with its first reading of the tick count; the
// replay tool's clock starts at the seed for the same reason.
void StartTickCountAt(DWORD tick) {
  startPending = true;
  startTick = tick;
}

}  // namespace sdl

namespace {

sleep_pacing::Pacer pacer;  // keeps the frames of an animation at their pace

}  // namespace

// Blocks until the paced deadline of this pause (see sleep_pacing.h).
void Sleep(DWORD milliseconds) {
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 deadline = pacer.Deadline(now, Uint64{milliseconds} * perSecond / 1000);
  if (deadline > now) {
    // Rounded up: SDL_Delay counts whole milliseconds and must not wake early.
    SDL_Delay(static_cast<Uint32>(((deadline - now) * 1000 + perSecond - 1) / perSecond));
  }
}
