// The Game API's display calls as every backend with a real screen answers
// them: the program draws into one 240x320 frame of 16-bit 5-6-5 pixels
// between GXBeginDraw and GXEndDraw, and GXEndDraw hands the finished frame to
// the backend, which shows it at once. The headless backend keeps its own,
// whose display a test can reshape.
#pragma once

#include <cstdint>

namespace game_display {

// The frame the program draws into, row after row, 240 pixels a row.
const std::uint16_t* Frame();

// Between GXOpenDisplay and GXCloseDisplay.
bool IsOpen();

// Frames handed to the backend and shown, since the program started.
std::uint64_t FramesShown();

// Closes the display, forgets a frame in progress and whitens the frame, as
// when the program has not drawn yet (the backends' tests bring them up again).
void Reset();

// A 5- or 6-bit channel widened to 8 bits by repeating its top bits, so that
// full intensity stays full (31 becomes 255): the replay tool's pictures widen
// the same way, and every backend must show exactly their colours.
constexpr std::uint8_t Widen(unsigned value, unsigned bits) {
  return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

// Supplied by each backend (a link-time hook, like those of window_hooks.h):
// called when the program opens the display.
void Opened();

// Supplied by each backend: shows the frame the program has just finished.
// False when there is nothing to show it in (GXEndDraw then fails).
bool Present(const std::uint16_t* frame);

}  // namespace game_display
