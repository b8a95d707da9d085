// The start screen: the control panel, the empty grid and the title picture.
#pragma once

// Composes the start screen into the back buffer (without presenting) and
// loads the images the board painter and the counters keep using. Returns 1.
int DrawStartScreen();
