// The stand-in for the X11 handling on systems whose SDL has no X11 (macOS,
// Windows), and in the portable build: their window systems report a window
// closed from outside as SDL's own close event, which the backend already
// takes as WM_CLOSE.
#include "platform/sdl/x11_window.h"

namespace sdl {

void CatchXErrors() {}
void WatchForWindowLoss(SDL_Window*) {}
bool IsWindowDestroyed(const SDL_SysWMmsg*) { return false; }
bool WindowLost() { return false; }
void ForgetWindow() {}

}  // namespace sdl
