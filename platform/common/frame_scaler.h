// Enlarges the 240x320 RGB565 frame by a whole factor into a window's own
// pixels: each image pixel becomes a square of scale x scale, crisp. Plain
// pixel code, shared by the desktop backend (into the window's framebuffer)
// and the Windows one (into the DIB section that GDI copies to the window).
#pragma once

#include <array>
#include <cstdint>

namespace frame_scaler {

// What each of the 65536 RGB565 values looks like in the target's pixel format,
// in its lowest bytesPerPixel bytes.
using ColourTable = std::array<std::uint32_t, 65536>;

// Writes the image at (left, top) of the target, whose rows are pitch bytes
// apart and whose pixels take bytesPerPixel bytes (2, 3 or 4, in the machine's
// byte order); the target must hold the whole scaled image there.
void ScaleFrame(const std::uint16_t* frame, int scale, const ColourTable& colours, std::uint8_t* target, int pitch,
                int bytesPerPixel, int left, int top);

// The same for a target that already holds `shown` scaled there: only the
// image rows where `frame` differs from `shown` are written, and `shown` then
// holds `frame`. Most presents change a few rows (a counter, one cell of the
// board), and a row left alone costs a comparison instead of scale x scale
// pixels. Returns the number of rows written.
int ScaleChangedRows(const std::uint16_t* frame, std::uint16_t* shown, int scale, const ColourTable& colours,
                     std::uint8_t* target, int pitch, int bytesPerPixel, int left, int top);

}  // namespace frame_scaler
