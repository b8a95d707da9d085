// The answers of three window hooks for a backend whose window system keeps
// no class of ours, has nothing to hide for a full screen, and does nothing
// with a message the program leaves alone: most do (the desktop, the page).
// A backend links these (tolvane_platform_window_defaults) or supplies its own.
#include "platform/common/window_hooks.h"

namespace window_hooks {

// The window system keeps no class of ours: the record is the class.
bool RegisterRealClass(const WNDCLASSW&) { return true; }

// The window already is the program's own fixed-size window: nothing to hide.
bool EnterFullScreen() { return true; }

// A message the program leaves alone needs nothing more.
LRESULT DefaultProcedure(UINT, WPARAM, LPARAM) { return 0; }

}  // namespace window_hooks
