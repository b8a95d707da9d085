// Start-up and the window procedure: the program's life from the first
// instance check to the close.
#pragma once

#include "platform/platform.h"

// Everything start-up does before the message loop; false on any failure,
// including finding another instance already running.
BOOL InitInstance(HINSTANCE instance, int showCommand);

// Registers the window class; the class atom, or 0.
ATOM RegisterMainClass(HINSTANCE instance, LPCWSTR className);

// Every message of the program's window arrives here.
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
