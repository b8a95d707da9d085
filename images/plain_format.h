// The plain image format's fields: little-endian integers read one byte at a
// time (so they may lie at any offset), and the header's promise of a length.
#pragma once

#include <cstddef>
#include <cstdint>

inline std::uint32_t ReadLittle24(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16;
}

inline std::uint32_t ReadLittle32(const std::uint8_t* at) {
  return ReadLittle24(at) | static_cast<std::uint32_t>(at[3]) << 24;
}

// True when the 8-byte header at `header` promises an image of `length` bytes
// in all: width and height (signed, neither negative) with 4 x width x height
// bytes of pixels after the header.
inline bool PromisesLength(const std::uint8_t* header, std::size_t length) {
  if (length < 8) return false;
  const auto width = static_cast<std::int32_t>(ReadLittle32(header));
  const auto height = static_cast<std::int32_t>(ReadLittle32(header + 4));
  if (width < 0 || height < 0) return false;
  const std::size_t pixelBytes = length - 8;
  if (width == 0 || height == 0) return pixelBytes == 0;
  if (pixelBytes % 4 != 0) return false;
  const std::size_t pixels = pixelBytes / 4;
  const auto w = static_cast<std::size_t>(width);
  return pixels % w == 0 && pixels / w == static_cast<std::size_t>(height);
}

// True when `length` bytes starting at `image` are exactly one plain image:
// its header followed by the pixels it promises. Never reads past `length`.
inline bool IsPlainImage(const std::uint8_t* image, std::size_t length) {
  return length >= 8 && PromisesLength(image, length);
}
