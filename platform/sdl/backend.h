// The SDL backend's one private header: its state and its files' helpers, and
// what it offers beyond the platform contract to its own main and its tests.
// The game never includes it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/common/image_placement.h"
#include "platform/common/pen_press.h"
#include "platform/common/run_link.h"
#include "platform/common/single_instance.h"
#include "platform/common/window_record.h"
#include "platform/platform.h"

namespace sdl {

// --- For the program's main and the backend's tests ---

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

// --- The backend's own files ---

using image_placement::ImageHeight;
using image_placement::ImagePoint;
using image_placement::ImageWidth;
using image_placement::PicturePixelAt;
using image_placement::PicturePixelAtFraction;
using image_placement::PlaceImage;
using image_placement::Placement;

// The shared window record, and what SDL adds to it.
struct WindowState : window_record::Record {
  SDL_Window* window = nullptr;
  SDL_FingerID pen = 0;  // the finger acting as the pen
  bool penFinger = false;
  pen_press::PenPress press;  // the pen's press as the game hears it (mouse or finger)
  bool awaitingWindowManager = false;  // asked to bring the window back; no focus came yet
  bool restoredByWindowManager = false;  // the window manager mapped the window back; the game has yet to show it
  bool lossReported = false;  // the window was destroyed from outside and the program told

  single_instance::Listener listener;
  int otherInstance = -1;  // connection to a running copy that FindWindowW found
};

extern WindowState state;

using window_record::Handle;
using window_record::IsOurs;
using window_record::Queue;
using window_record::Send;

// The single-instance socket's name for a window class: one copy per user on
// each desktop (window.cpp).
std::string SocketNameFor(const std::wstring& className);

// Posts a message through SDL's event queue, so it wakes a GetMessageW that
// waits; safe from any thread. False if SDL could not take it.
bool Post(UINT message, WPARAM wParam, LPARAM lParam);
Uint32 MessageEventType();

// Closes the display, forgets any frame in progress and whitens the frame
// shown (display.cpp).
void ResetDisplay();

// CLOCK_MONOTONIC in microseconds, the clock of the present record (Python's
// time.monotonic reads the same one) (clock.cpp).
std::int64_t MonotonicMicroseconds();

// Shows the last presented frame in the window, scaled and centred, at once.
void ShowFrame();

// The renderer way of showing it, where the window has no framebuffer or
// TOLVANE_SDL_PRESENT asks for it (renderer_present.cpp). Start makes the
// renderer and its texture (false if SDL gives none); Stop forgets them,
// releasing them unless the window was destroyed from outside.
bool StartRendererPresent(SDL_Window* window);
void StopRendererPresent(bool release);
bool PresentingThroughRenderer();
// Draws the frame through the renderer, sending only the rows that changed.
void ShowThroughRenderer(const std::uint16_t* frame);
// The renderer's output in pixels; false without a renderer.
bool RendererOutputSize(int* width, int* height);
// The graphics device was reset: the texture is made and filled again.
void RendererTexturesLost();

// Fits the window again where it now is: the largest whole factor whose
// window, frame included, fits its display's usable area; resized and moved
// near where it was only if its size is not that or it lies off the area.
// A window that the window manager maximised or made full screen is left as
// it is (the picture is centred in it). False if nothing changed (window.cpp).
bool FitWindowAgain();

// Turns one SDL event into messages and window state (events.cpp).
void Translate(const SDL_Event& event);

// Once the window has been destroyed from outside, queues WM_DESTROY, once:
// the program ends as after a close.
void ReportWindowLoss();

// Puts the icon that was set, if any, on the window (window_icon.cpp).
void ApplyWindowIcon();

// Takes the window icon from the class icon (an icon group of the resources).
void UseClassIcon(HICON icon);

// --- Watching a run (tolvane --watch; watch.cpp, over common/run_watch.h) ---

// The run to watch, set before the window opens; its seed is the program's.
void PrepareWatch(const run_link::Run& run);
std::optional<DWORD> WatchedSeed();

// Whether the watcher owns the game: the player's pen, keys and the window
// system's minimise and restore are then not the game's.
bool Watching();

// A key pressed while watching (the watch's keys; others are dropped).
void WatchKey(SDL_Keycode key, bool repeat);

// GetMessageW's wait while watching: hands the program the run's next event
// when it is due (through the ordinary input path, so the record has it),
// else waits for SDL's events until then. False if events cannot be waited for.
bool WaitWhileWatching();

// A second start's restore request while watching: the window comes forward,
// and the game hears nothing of it.
void BringWatchForward();

}  // namespace sdl
