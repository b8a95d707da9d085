// The image record through which all drawing sees a picture, and the loaders
// that bind one to an image resource of the program.
#pragma once

#include <cstdint>

// A 32-bit picture: each pixel is 4 bytes (an unused byte, blue, green, red),
// rows stored bottom row first. Pure white (255, 255, 255) is transparent
// wherever drawing says so. The record owns nothing.
struct Image {
  std::int32_t width;
  std::int32_t height;
  const std::uint8_t* pixels;  // the first stored pixel
};
