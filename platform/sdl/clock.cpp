// The SDL backend's clock. The tick count counts from the system's start, as
// on the handheld, rather than from the program's: the program seeds its levels
// with it, and a count that starts near zero at every launch would give a
// handful of seeds.
#include <algorithm>

#include "platform/sdl/backend_state.h"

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

namespace sdl_backend {

DWORD SystemTickCount() { return SystemTicks(); }

// The program seeds its levels with its first reading of the tick count; the
// replay tool's clock starts at the seed for the same reason.
void StartTickCountAt(DWORD tick) {
  startPending = true;
  startTick = tick;
}

}  // namespace sdl_backend

namespace {

// When the latest pause was due to end, on the performance counter; 0 before the first.
Uint64 lastDeadline = 0;

}  // namespace

// The game pauses only between the frames of an animation, to hold each frame
// on the screen for the given time. Drawing and showing a frame take time too
// (a few milliseconds for a large window drawn in software), and added to
// every pause they would stretch a panel's slide well beyond its pace. So a
// pause that comes soon after the previous one (within twice its length) is
// counted from where that one ended: a frame is held until its time is up, and
// not at all if its drawing already took that long. Either way each frame
// stays on the screen for at least its time. A pause after a longer break is
// counted from now.
void Sleep(DWORD milliseconds) {
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 length = Uint64{milliseconds} * perSecond / 1000;
  const Uint64 now = SDL_GetPerformanceCounter();
  const bool inStep = lastDeadline != 0 && now <= lastDeadline + 2 * length;
  const Uint64 deadline = inStep ? std::max(lastDeadline + length, now) : now + length;
  if (deadline > now) {
    // Rounded up: SDL_Delay counts whole milliseconds and must not wake early.
    SDL_Delay(static_cast<Uint32>(((deadline - now) * 1000 + perSecond - 1) / perSecond));
  }
  lastDeadline = deadline;
}
