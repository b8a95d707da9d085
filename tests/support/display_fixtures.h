// Pictures and screens for the display tests: images built in memory, a
// Screen on a fresh headless display, and pixel read-back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/screen.h"
#include "images/image.h"

struct Rgb {
  BYTE r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb White{255, 255, 255};

// An image in the stored layout (bottom row first), addressed as seen upright.
class TestImage {
 public:
  TestImage(int width, int height, Rgb fill, BYTE firstByte = 0);
  void Set(int x, int y, Rgb colour, BYTE firstByte = 0);  // y from the top of the picture
  Image record() const { return {width_, height_, bytes_.data()}; }
  const BYTE* pixels() const { return bytes_.data(); }

 private:
  int width_, height_;
  std::vector<BYTE> bytes_;
};

// The display pixel a writer makes of a colour, computed the plain way.
std::uint16_t Pixel565(Rgb colour);

// The 16-bit pixel at (x, y) of a 240x320 buffer with a 480-byte row pitch.
std::uint16_t PixelAt(const BYTE* buffer, int x, int y);
inline std::uint16_t PixelAt(const Screen::Buffer& buffer, int x, int y) { return PixelAt(buffer.data(), x, y); }
inline std::uint16_t PixelAt(const std::vector<std::uint8_t>& memory, int x, int y) {
  return PixelAt(memory.data(), x, y);
}

// A Screen on a freshly reset headless display (240x320, 5-6-5), checked and
// opened, its back buffer filled with one colour.
std::unique_ptr<Screen> OpenTestScreen(Rgb background = {0, 0, 0});
