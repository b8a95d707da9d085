// The SDL backend's shared state and helpers, for its own source files only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/common/image_placement.h"
#include "platform/common/window_record.h"
#include "platform/platform.h"
#include "platform/sdl/single_instance.h"

namespace sdl_backend {

using image_placement::ImageHeight;
using image_placement::ImagePoint;
using image_placement::ImagePointAt;
using image_placement::ImagePointAtFraction;
using image_placement::ImageWidth;
using image_placement::PlaceImage;
using image_placement::Placement;
using image_placement::ScaleForScreen;

// The shared window record, and what SDL adds to it.
struct WindowState : window_record::Record {
  SDL_Window* window = nullptr;
  SDL_FingerID pen = 0;  // the finger acting as the pen
  bool penFinger = false;
  bool awaitingWindowManager = false;  // asked to bring the window back; no focus came yet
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

// Turns one SDL event into messages and window state (events.cpp).
void Translate(const SDL_Event& event);

// Once the window has been destroyed from outside, queues WM_DESTROY, once:
// the program ends as after a close.
void ReportWindowLoss();

// Puts the icon that was set, if any, on the window (window_icon.cpp).
void ApplyWindowIcon();

// Takes the window icon from the class icon (an icon group of the resources).
void UseClassIcon(HICON icon);

}  // namespace sdl_backend
