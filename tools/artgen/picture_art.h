// The title picture over the board when the program starts.
#pragma once

#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

Canvas make_title(FontLibrary& fonts);
