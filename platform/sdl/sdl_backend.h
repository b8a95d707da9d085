// What the SDL backend offers beyond the platform contract, to its own main,
// its tests and the program's start-up glue; the game never includes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace sdl_backend {

// The window's icon as ARGB pixels (0xAARRGGBB, rows top first). Kept and put
// on the window now or when it is created; false if the pixels are unusable.
bool SetWindowIcon(int width, int height, const std::uint32_t* argb);

// Reads the program's arguments before video starts: -1 to go on, with the
// command line to hand to WinMain; otherwise the exit code to end with at once.
// The game's (program_options.cpp) takes the options of `tolvane --help`; a
// test program links its own.
int ReadArguments(int argc, char** argv, std::wstring* commandLine);

// The system's tick count, and the value the program's first reading of the
// tick count is to give (the seed of its levels); later readings count on from it.
DWORD SystemTickCount();
void StartTickCountAt(DWORD tick);

// Stops the single-instance listener, releases the window and forgets the
// class and the queue. Called once the message loop
// has ended; SDL itself stays up.
void Shutdown();

}  // namespace sdl_backend
