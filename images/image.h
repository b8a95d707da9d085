// The image record through which all drawing sees a picture, and the loaders
// that bind one to an image resource of the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// A 32-bit picture: each pixel is 4 bytes (an unused byte, blue, green, red),
// rows stored bottom row first. Pure white (255, 255, 255) is transparent
// wherever drawing says so. The record owns nothing.
struct Image {
  std::int32_t width;
  std::int32_t height;
  const std::uint8_t* pixels;  // the first stored pixel
};

// A plain image in memory: width and height (4 bytes each, little-endian),
// then 4 bytes a pixel.
inline constexpr std::size_t PlainHeaderSize = 8;

// Room for the header and a full 240x320 screen of pixels.
inline constexpr std::size_t UnpackBufferSize = PlainHeaderSize + 240 * 320 * 4;

// Receives every packed image. An image loaded from a packed resource shows
// whatever was unpacked last, so it is drawn right after it is loaded.
extern BYTE UnpackBuffer[UnpackBufferSize];

// Binds `image` to the plain "DBB" resource `id`, in place. A missing resource,
// or one whose length is not 8 + 4 x width x height, leaves the empty image:
// width 0, height 0, pixels null. Returns 1 either way, as callers expect.
int LoadPlainImage(HINSTANCE instance, WORD id, Image& image);

// Unpacks the packed "DBB" resource `id` into UnpackBuffer and binds `image`
// to it. A missing resource or a refused stream leaves the empty image (and
// UnpackBuffer as it was, or holding bytes that no image points at). Returns 1.
int LoadPackedImage(HINSTANCE instance, WORD id, Image& image);
