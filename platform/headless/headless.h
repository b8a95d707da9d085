// Control of the headless backend for tests and tools: set up the display it
// pretends to have, answer its message boxes, and read back what the game did.
// The game itself never includes this header; it sees only platform.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

// Back to a freshly booted device: a closed 240x320 RGB565 display in portrait
// orientation, a zeroed clock, no message boxes and every count at zero.
void Reset();

// --- Display -----------------------------------------------------------------

// What GXGetDisplayProperties reports from now on. Display memory is resized to
// hold cyHeight rows of cbyPitch bytes, and never less than a 240x320 screen.
void SetDisplayProperties(const GXDisplayProperties& properties);
GXDisplayProperties DefaultDisplayProperties();

// The orientation the settings query reports until the game applies another.
void SetOrientation(DWORD orientation);
DWORD Orientation();
int OrientationChanges();  // how many times the game applied an orientation

bool DisplayOpen();

// Display memory as the last finished frame left it.
const std::vector<std::uint8_t>& DisplayMemory();

// Frames begun with GXBeginDraw and finished with GXEndDraw.
std::uint64_t Presents();

// Keeps a copy of display memory as frame number `present` (counting from 1
// since the last Reset) finished, so a test can look inside an animation.
void CaptureFrame(std::uint64_t present);
const std::vector<std::uint8_t>& CapturedFrame();  // empty until that frame has passed

// --- Message boxes -------------------------------------------------------------

struct MessageBoxCall {
  std::wstring text;
  std::wstring caption;
  UINT type;
};

// What the next message boxes return, in order; the last value is repeated for
// any further box. IDOK until set; 0 means the box failed to appear.
void SetMessageBoxResults(std::vector<int> results);
const std::vector<MessageBoxCall>& MessageBoxes();

// --- The window and its messages --------------------------------------------------

// The program's own module handle, to pass to WinMain.
HINSTANCE Instance();

// Starts the program as a launch would: WinMain with the module and no
// arguments, shown. Returns its exit code.
int StartProgram();

// Called by GetMessageW when the queue is empty and the window has had its
// paint: it may post more messages and return true to go on, or return false
// to end the run there (GetMessageW then returns 0 as if the program quit).
using IdleHandler = bool (*)();
void SetIdleHandler(IdleHandler handler);

HWND Window();        // the program's window, null before it is created
bool WindowShown();
bool QuitPosted();    // PostQuitMessage was called
bool EndedByDriver();  // the last GetMessageW returning 0 was the idle handler's doing

// Whether GetMessageW, with nothing due and nothing from the idle handler,
// waits for a post from another thread (as a real window system's loop
// does) rather than ending the run. Off until set; Reset turns it off.
void WaitForPosts(bool wait);

// The window system's minimise and restore, as the player makes them from
// outside the program (the shared meanings of common/window_record.h).
void MinimiseFromOutside();
void RestoreFromOutside();

// Failures a test can ask for.
void FailRegisterClass(bool fail);
void FailCreateWindow(bool fail);
void SetFullScreenResult(BOOL result);

// Another copy of the program that FindWindowW finds while no window of ours
// exists, and how many restore requests it has been sent.
void SetOtherInstanceRunning(bool running);
int RestoreRequestsSent();

// What the window calls asked of the real window, in order: a headless run
// has none, so they are only written down.
enum class RealWindowCall { Show, Minimise, Restore, Raise };
const std::vector<RealWindowCall>& RealWindowCalls();

// Messages handed to the default procedure, and the last foreground request
// (the program's window, once it has asked to come to the front).
const std::vector<UINT>& DefaultProcessed();
HWND ForegroundRequest();

// --- Virtual clock ---------------------------------------------------------------

// Nothing really sleeps: Sleep advances the tick count at once and adds to a total.
void SetTickCount(DWORD ticks);
std::uint64_t SleptMilliseconds();

}  // namespace headless
