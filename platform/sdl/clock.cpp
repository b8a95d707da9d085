// The SDL backend's clock. The tick count counts from the system's start, as
// on the handheld, rather than from the program's: the program seeds its levels
// with it, and a count that starts near zero at every launch would give a
// handful of seeds.
#include "platform/common/sleep_pacing.h"
#include "platform/sdl/backend_state.h"

DWORD GetTickCount() {
  const Uint64 counter = SDL_GetPerformanceCounter();
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 milliseconds = counter / perSecond * 1000 + counter % perSecond * 1000 / perSecond;
  return static_cast<DWORD>(milliseconds);  // wraps after about 49.7 days, like the original
}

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
