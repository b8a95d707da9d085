// Desktop keys as the virtual-key codes that key messages carry.
#pragma once

#include <SDL.h>

namespace sdl {

// The virtual-key code for a key, or 0 for a key the program has no name for.
unsigned VirtualKeyFor(SDL_Keycode key);

}  // namespace sdl
