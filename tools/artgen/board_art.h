// The board's pictures: the empty cell, the block, the rock and the two animation strips.
#pragma once

#include "tools/artkit/canvas.h"

Canvas make_cell();
Canvas make_block();
Canvas make_rock();
Canvas make_appear_strip(const Canvas& block);
Canvas make_vanish_strip();
