// The SDL backend's clock. The tick count counts from the system's start, as
// on the handheld, rather than from the program's: the program seeds its levels
// with it, and a count that starts near zero at every launch would give a
// handful of seeds.
#include "platform/sdl/backend_state.h"

DWORD GetTickCount() {
  const Uint64 counter = SDL_GetPerformanceCounter();
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 milliseconds = counter / perSecond * 1000 + counter % perSecond * 1000 / perSecond;
  return static_cast<DWORD>(milliseconds);  // wraps after about 49.7 days, like the original
}

void Sleep(DWORD milliseconds) { SDL_Delay(milliseconds); }
