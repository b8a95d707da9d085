// The X11 error handling that SDL leaves to Xlib, and the news of the window
// being destroyed from outside.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)

namespace sdl_backend {

namespace {

// The watched window, and whether it is gone. Xlib calls the error handler
// on the thread that made the failed request, which is always the main one.
Display* watchedDisplay = nullptr;
::Window watched = 0;
::Window lostWindow = 0;
bool lost = false;
XErrorHandler previousHandler = nullptr;

bool X11Of(SDL_Window* window, Display*& display, ::Window& x11Window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  x11Window = info.info.x11.window;
  return true;
}

// An error naming the window means another program destroyed it: every
// request still on its way for it (drawing, our own minimise) fails, whatever
// the extension that reports it. Any other error goes to the handler that was
// there before.
int OnXError(Display* display, XErrorEvent* error) {
  const bool aboutOurs = error->resourceid != 0 && (error->resourceid == watched || error->resourceid == lostWindow);
  if (aboutOurs) {
    if (error->resourceid == watched) lost = true;
    lostWindow = error->resourceid;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void CatchXErrors() {
  const XErrorHandler before = XSetErrorHandler(OnXError);
  if (before != OnXError) previousHandler = before;
}

void WatchForWindowLoss(SDL_Window* window) {
  Display* display = nullptr;
  ::Window x11Window = 0;
  if (!X11Of(window, display, x11Window)) return;
  watchedDisplay = display;
  watched = x11Window;
  lost = false;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsWindowDestroyed(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  if (event.type != DestroyNotify || watched == 0 || event.xdestroywindow.window != watched) return false;
  lost = true;
  lostWindow = watched;
  return true;
}

bool WindowLost() { return lost; }

void ForgetWindow() {
  if (watchedDisplay == nullptr) return;
  // Hear now, while the handler is ours, of every error still on its way;
  // SDL puts Xlib's default handler back when it shuts down.
  XSync(watchedDisplay, False);
  lostWindow = watched;  // requests for it may still be on their way on SDL's other connections
  watched = 0;
  lost = false;
  watchedDisplay = nullptr;
}

}  // namespace sdl_backend

#else

namespace sdl_backend {

void CatchXErrors() {}
void WatchForWindowLoss(SDL_Window*) {}
bool IsWindowDestroyed(const SDL_SysWMmsg*) { return false; }
bool WindowLost() { return false; }
void ForgetWindow() {}

}  // namespace sdl_backend

#endif
