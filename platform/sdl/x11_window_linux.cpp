// The X11 error handling that SDL leaves to Xlib, and the news of the window
// being destroyed from outside. Built where SDL and Xlib are both on X11
// (Linux, the BSDs); x11_window_portable.cpp stands in elsewhere.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

namespace sdl {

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

// "No such window" naming ours means another program destroyed it; after
// that, every request still on its way for it (drawing, our own minimise,
// SDL's input setup) fails, whatever the extension that reports it. Any other
// error goes to the handler that was there before.
int OnXError(Display* display, XErrorEvent* error) {
  const ::Window named = error->resourceid;
  if (named != 0 && named == watched && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    lost = true;
    lostWindow = named;
    return 0;
  }
  if (named != 0 && named == lostWindow) return 0;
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
  // Hear now, while the window is still known, of every error on its way.
  XSync(watchedDisplay, False);
  lostWindow = watched;  // requests for it may still be on their way on SDL's other connections
  watched = 0;
  lost = false;
  watchedDisplay = nullptr;
}

}  // namespace sdl
