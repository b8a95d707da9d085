// The program's icon: the desert of the stopped picture, drawn afresh for each size.
#pragma once

#include "tools/artkit/canvas.h"

// A rounded tile size × size; the corners outside it stay uncovered (transparent in RGBA).
Canvas make_icon(int size);
