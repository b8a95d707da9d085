// The drawing steps the game repeats everywhere: an image loaded and drawn in
// one go, a message panel raised, and the two counters of the control panel.
#pragma once

#include "images/image.h"
#include "platform/platform.h"

// Binds `image` to its plain resource and draws it at (x, y), without presenting.
void DrawPlainImage(Image& image, WORD id, LONG x, LONG y);

// Unpacks a panel and slides it up with its left column on 5 and its bottom
// row on 240, the top row of the control panel.
void ShowMessagePanel(Image& panel, WORD id);

// Loads the ground image and draws it in all 144 cells, row by row from the
// top: the board as an empty grid, without rocks. Does not present.
void DrawEmptyGrid();

// Where the control panel's two counters stand: four glyph places each, from
// these columns, on these rows. The font's glyphs are as wide as the font.
inline constexpr LONG LevelCounterLeft = 112;
inline constexpr LONG ScoreCounterLeft = 177;
inline constexpr LONG CounterTop = 268;
inline constexpr LONG CounterGlyphHeight = 24;

// The Level and Score counters, each shown and presented; 0 shows empty.
void ShowLevelCounter(LONG value);
void ShowScoreCounter(LONG value);
