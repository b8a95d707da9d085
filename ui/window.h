// The program's window, as the player interface acts on it.
#pragma once

#include "platform/platform.h"

extern HWND MainWindow;        // the one window, created by start-up
extern bool IgnoreFocusLoss;   // the program hides or closes the window itself: let the next focus loss pass
