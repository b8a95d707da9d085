// What a backend with a real window system supplies to the shared window
// calls (window_calls.cpp): the real window, its events and its neighbours.
// Link-time functions: each program links exactly one backend.
#pragma once

#include <string>

#include "platform/common/accelerators.h"
#include "platform/platform.h"

namespace window_hooks {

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

// The modifier keys held now, for the accelerator table.
KeyModifiers HeldModifiers();

}  // namespace window_hooks
