// Surviving the window being destroyed by another program, on X11: what SDL
// leaves to Xlib, whose default error handler prints and exits. Does nothing
// on other video drivers.
#pragma once

#include <SDL.h>

struct SDL_SysWMmsg;

namespace sdl {

// Puts our X error handler in front of Xlib's default one, which prints and
// exits. Called before SDL opens the display, so that SDL keeps it as the
// handler to fall back on and puts it back when it shuts down.
void CatchXErrors();

// Errors about this window then go to the program: once another program has
// destroyed the window, every request for it fails, and that must end the
// game like a close.
void WatchForWindowLoss(SDL_Window* window);

// True if the window-system message reports the watched window destroyed
// (another program closed it from outside); it then counts as lost.
bool IsWindowDestroyed(const SDL_SysWMmsg* message);

// True once an X error or event has shown that the window is gone.
bool WindowLost();

// Stops watching once the window has been destroyed; errors about it that are
// still on their way are swallowed.
void ForgetWindow();

}  // namespace sdl
