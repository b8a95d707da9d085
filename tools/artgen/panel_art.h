// The six message panels that rise over the board.
#pragma once

#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

Canvas make_help_panel(FontLibrary& fonts);
Canvas make_about_panel(FontLibrary& fonts);
Canvas make_game_over_panel(FontLibrary& fonts);
Canvas make_next_level_panel(FontLibrary& fonts);
Canvas make_exit_confirm_panel(FontLibrary& fonts);
Canvas make_stop_confirm_panel(FontLibrary& fonts);

// A cream field framed by the four-pixel bevel: on every side, or (for panels
// that rise out of the control panel) on all but the bottom.
Canvas make_framed(int width, int height, bool frame_bottom);
// A ball seen from above, as on the board, for small pictures in the texts.
void draw_small_ball(Canvas& c, double cx, double cy, double radius, bool blue = false);
