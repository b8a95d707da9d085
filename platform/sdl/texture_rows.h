// The frame's way into the renderer's streaming texture: only the rows that
// changed since the last upload are sent, widened from 5-6-5 to 8 bits a
// channel on the way, exactly as the framebuffer path and the replay tool
// widen them (a GPU's own 5-6-5 conversion rounds some values one step apart).
#pragma once

#include <cstdint>

namespace sdl {

// Rows [first, end) of the 240x320 frame; empty when end == first.
struct RowSpan {
  int first, end;
};

// The smallest span holding every row in which the two frames differ.
RowSpan ChangedRows(const std::uint16_t* frame, const std::uint16_t* previous);

// Writes the span's rows of the frame as 32-bit pixels 0xFFRRGGBB (SDL's
// ARGB8888, opaque) into target, which points at the span's first row, its
// rows pitch bytes apart.
void WidenRows(const std::uint16_t* frame, RowSpan rows, std::uint8_t* target, int pitch);

}  // namespace sdl
