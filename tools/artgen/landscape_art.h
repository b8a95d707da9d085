// The desert landscape shown in place of the board when a game is stopped.
#pragma once

#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

Canvas make_landscape_picture(FontLibrary& fonts);
