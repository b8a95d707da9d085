// The program's window, as the player interface acts on it.
#include "ui/window.h"

HWND MainWindow = nullptr;
bool IgnoreFocusLoss = false;
