// The control panel's pictures and the button look that the message panels share.
#pragma once

#include <string>

#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

// A rounded dark olive bar filling `box`, raised or pressed, with its label in light letters.
void draw_bar_button(Canvas& c, Box box, const std::string& label, const Font& font, bool pressed);
// A small oval dark button filling `box`, with a minus sign or an X in light letters.
enum class Symbol { kMinus, kCross };
void draw_round_button(Canvas& c, Box box, Symbol symbol, bool pressed);

Canvas make_panel_background();
Canvas make_button(FontLibrary& fonts, const std::string& label, bool pressed);
Canvas make_label(FontLibrary& fonts, const std::string& word);
Canvas make_counter_frame();
Canvas make_digit_font(FontLibrary& fonts);
Canvas make_small_button(Symbol symbol, bool pressed);
Canvas make_logo(FontLibrary& fonts);
