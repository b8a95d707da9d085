// The framed pictures over the board (the title and the landscape) and the program's icons.
#pragma once

#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

Canvas make_title(FontLibrary& fonts);
Canvas make_landscape_picture(FontLibrary& fonts);
// The landscape alone, size × size, with rounded corners left uncovered (transparent in RGBA).
Canvas make_icon(int size);
