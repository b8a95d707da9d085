// Reads a counter of the control panel back from a picture of the screen, by
// matching each of its four glyph places against the digit font.
#pragma once

#include <cstdint>
#include <string>

namespace replay {

// The digits the counter at `left` (LevelCounterLeft or ScoreCounterLeft of
// display/drawing.h) shows ("" when blank, "42" for forty-two);
// a place that matches no glyph reads as '?'. `frame` is 240x320 pixels of
// 16 bits in the display's format, rows 480 bytes apart.
std::string ReadCounter(const std::uint8_t* frame, int left);

}  // namespace replay
