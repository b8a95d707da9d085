// A picture like the program's message panels, made from code, for the
// benchmarks and the fuzzer's seeds: a cream field framed by a four-row bevel
// on its top, left and right, lines of glyph-like ink marks, and a dark button.
#pragma once

#include "tools/packer/packer.h"

// The plain image of such a panel, `width` x `height` pixels.
Bytes PanelPicture(int width, int height);
