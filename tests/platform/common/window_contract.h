// The window contract: what every backend's window side must do, as one table
// of cases (window_contract_test.cpp) that each backend's test program runs
// over its own window system. A backend's run supplies these few actions; the
// cases reach everything else through platform.h, as the game does.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace window_contract {

// A freshly started backend, ready for RegisterClassW; and its teardown.
void BringUp();
void BringDown();

// The class the cases register: one of the run's own where copies of the
// test program running side by side could otherwise find each other.
const wchar_t* ClassName();

// The program's module handle, as its main would pass it to WinMain.
HINSTANCE Module();

// The user minimises the window from outside the program (the taskbar, the
// window manager, a hidden page); then brings it back from there. The window
// system's event reaches the backend at its next look at events.
void MinimiseFromOutside();
void RestoreFromOutside();

// Another copy of the program, running with the given class, that
// FindWindowW can find; false if this backend's run cannot make one. The
// restore requests it has received, once it has received `expected` of them
// or a generous while has passed (a request may travel between processes).
bool StartOtherCopy(const wchar_t* className);
void StopOtherCopy();
int RestoreRequestsAtOtherCopy(int expected);

// Whether a post to the window fails once its message loop has handed out
// the quit: true where the backend's window record ends with the loop; a
// system whose window outlives the loop (Windows) still takes the post.
bool PostsEndWithTheLoop();

// Frames the window system has been handed to show.
std::uint64_t FramesShown();

}  // namespace window_contract
