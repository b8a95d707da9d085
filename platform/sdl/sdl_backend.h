// What the SDL backend offers beyond the platform contract, to its own main,
// its tests and the program's start-up glue; the game never includes it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace sdl_backend {

// The program's own module handle, to pass to WinMain.
HINSTANCE Instance();

// The window's icon as ARGB pixels (0xAARRGGBB, rows top first). Kept and put
// on the window now or when it is created; false if the pixels are unusable.
bool SetWindowIcon(int width, int height, const std::uint32_t* argb);

// Stops the single-instance listener, releases the window, renderer and
// texture, and forgets the class and the queue. Called once the message loop
// has ended; SDL itself stays up.
void Shutdown();

}  // namespace sdl_backend
