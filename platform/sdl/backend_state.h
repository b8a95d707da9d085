// The SDL backend's shared state and helpers, for its own source files only.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "platform/common/image_placement.h"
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

struct WindowState {
  bool classRegistered = false;
  WNDCLASSW windowClass{};
  std::wstring className;

  SDL_Window* window = nullptr;
  std::wstring title;
  bool shown = false;   // on screen as far as the program knows: shown and not minimised
  bool iconic = false;  // minimised, as the window system last told us
  RECT rect{0, 0, 240, 320};  // the placement the program asked for; the real window keeps its own

  std::deque<MSG> queue;
  bool paintDue = false;  // one WM_PAINT is owed after the messages handled since the last
  bool quitPosted = false;
  int quitCode = 0;
  SDL_FingerID pen = 0;  // the finger acting as the pen
  bool penFinger = false;

  single_instance::Listener listener;
  int otherInstance = -1;  // connection to a running copy that FindWindowW found
};

extern WindowState state;

HWND Handle();
bool IsOurs(HWND window);  // the program's window, once created

// Delivers a message to the window procedure at once.
LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Appends a message to the queue (main thread only).
void Queue(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Posts a message through SDL's event queue, so it wakes a GetMessageW that
// waits; safe from any thread. False if SDL could not take it.
bool Post(UINT message, WPARAM wParam, LPARAM lParam);
Uint32 MessageEventType();

// Closes the display, forgets any frame in progress and whitens the frame
// shown (display.cpp).
void ResetDisplay();

// Shows the last presented frame in the window, scaled and centred, at once.
void ShowFrame();

// Turns one SDL event into messages and window state (events.cpp).
void Translate(const SDL_Event& event);

// Puts the icon that was set, if any, on the window (window_icon.cpp).
void ApplyWindowIcon();

// Takes the window icon from the class icon (an icon group of the resources).
void UseClassIcon(HICON icon);

}  // namespace sdl_backend
