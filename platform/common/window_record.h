// The program's one window, as every backend but the native Windows one keeps
// it: its record, its FIFO message queue, and what the window system's own
// events mean to the program. The calls of platform.h that work on this
// record live in window_calls.cpp; each backend supplies the hooks of
// window_hooks.h.
#pragma once

#include <deque>
#include <string>

#include "platform/common/session_record.h"
#include "platform/platform.h"

namespace window_record {

inline constexpr RECT DefaultPlacement{0, 26, 240, 294};

struct Record {
  bool classRegistered = false;
  WNDCLASSW windowClass{};
  std::wstring className;

  bool exists = false;  // CreateWindowExW succeeded and the window is not gone
  std::wstring title;
  bool shown = false;   // on screen as far as the program knows: shown and not minimised
  // Minimised (or covered): set by the program's own hide (SetWindowPos) and
  // by the window system's minimise (Minimised()), cleared by showing and
  // restoring. Kept here, for every backend alike, so that a restore from
  // outside after the program hid itself asks the program back even where
  // the window system never echoes the minimise.
  bool iconic = false;
  // The placement the program asked for; the real window keeps its own. By
  // default the full width below the top bar, which the program then
  // stretches over the whole screen.
  RECT rect = DefaultPlacement;

  std::deque<MSG> queue;
  bool paintDue = false;  // one WM_PAINT is owed after the messages handled since the last
  bool quitPosted = false;
  int quitCode = 0;
  bool ended = false;  // GetMessageW has handed out the quit: nothing more is delivered

  // The session record that every input from outside is written to as it is
  // queued (QueueInput, Minimised, Restored, RestoreRequested); none when
  // the backend keeps no record (the replay tool, the tests).
  session_record::Recorder* inputRecord = nullptr;
};

// The backend's record (a backend may keep it inside a larger state of its own).
// Supplied by the backend.
Record& Current();

HWND Handle();
bool IsOurs(HWND window);  // the program's window, once created

// Stands for the window of a running copy in another process or page, which
// FindWindowW hands out and PostMessageW recognises.
HWND OtherInstance();

// The program's own module handle, which each backend's main passes to WinMain.
HINSTANCE Module();

// Delivers a message to the window procedure at once.
LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Appends a message to the queue (the program's thread only); dropped once
// the message loop has ended. It reads no clock: a message's time is taken as
// GetMessageW hands it out, so that nothing queued before start-up seeds the
// game's levels can move the clock a backend anchors on its first reading.
void Queue(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues an input from outside the program (the pen, the close from the
// window system) and writes it to the session record, if one is kept: the
// one way a backend hands the program what the player did.
void QueueInput(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The real window was minimised, or the page hidden: another application has
// the screen. A shown window loses the focus once (WM_KILLFOCUS).
void Minimised();

// The real window came back from the taskbar, or the cover was tapped: the
// same request a second start makes (WM_USER), unless the window is shown.
void Restored();

// A second start of the program (another process, another page, the replay
// tool's "restore") asks this one back: the restore request, queued whether
// or not the window is shown, since a shown window may still be behind others.
void RestoreRequested();

// Back to the state before any class was registered, so a backend can be
// brought up again (its tests do, once per case).
void Forget();

}  // namespace window_record
