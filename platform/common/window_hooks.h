// What a backend supplies to the shared window calls (window_calls.cpp): the
// real window, its events and its neighbours. Link-time functions: each
// program links exactly one backend. The headless backend supplies them too,
// from a test's script and switches, so the tests run the window side the
// programs ship. docs/porting.md says who calls each hook and when.
#pragma once

#include <string>

#include "platform/common/accelerators.h"
#include "platform/platform.h"

namespace window_hooks {

// RegisterClassW: the window system's own class, if it keeps one; false if
// it refuses (the class is then not registered).
bool RegisterRealClass(const WNDCLASSW& windowClass);

// Makes the real window (hidden) with that title, after claiming the
// program's single-instance guard; false if either fails. The record is not
// marked as existing until this returns true.
bool OpenWindow(const std::wstring& title);

// ShowWindow: puts the real window on screen, restoring it if minimised.
void ShowRealWindow();

// SetWindowPos hiding a shown window: minimise it (desktop) or cover it (page).
void MinimiseRealWindow();

// SetWindowPos showing: show, restore and raise the real window.
void RestoreRealWindow();

// SetForegroundWindow: raise the real window.
void RaiseRealWindow();

// FindWindowW when no window of ours exists: whether another running copy of
// the program holds the class; RestoreOtherInstance sends it the restore
// request (WM_USER) and lets it go.
bool FindOtherInstance(LPCWSTR className);
bool RestoreOtherInstance();

// Posts a message so that it wakes a GetMessageW that waits; safe from any
// thread. False if it could not be taken.
bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam);

// Turns the window system's waiting events into messages, without blocking.
void PollEvents();

// Blocks until the window system has an event, and turns it into messages;
// false if events cannot be waited for (the window system is gone).
bool WaitForEvents();

// SHFullScreen on the program's window: false if the window system refused.
// A desktop window already is the program's own fixed-size window.
bool EnterFullScreen();

// The modifier keys held as the message being translated was sent, for the
// accelerator table.
KeyModifiers HeldModifiers(const MSG& message);

// DefWindowProcW: what the window system does with a message the program
// leaves alone.
LRESULT DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace window_hooks
