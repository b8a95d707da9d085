// The panel-like sample picture.
#include "tools/packer/sample_picture.h"

#include <algorithm>
#include <array>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb Cream{245, 241, 228};
constexpr std::array<Rgb, 4> Bevel{Rgb{235, 227, 203}, Rgb{220, 206, 163}, Rgb{154, 131, 58}, Rgb{113, 96, 43}};
constexpr std::array<Rgb, 3> Ink{Rgb{96, 81, 36}, Rgb{140, 126, 90}, Rgb{200, 192, 165}};  // with two softer edges

// One of 26 glyph shapes, 7 x 11, as a shade index (0 = paper) at (x, y).
int GlyphShade(int glyph, int x, int y) {
  const unsigned bits = static_cast<unsigned>(glyph) * 2654435761u;
  const bool stem = x == static_cast<int>(bits % 5) + 1 || x == static_cast<int>(bits / 7 % 5) + 1;
  const bool bar = y == static_cast<int>(bits / 49 % 9) + 1 || y == 10;
  if (stem && bar) return 1;
  if (stem || (bar && x > 0 && x < 6)) return (x + y) % 5 == 0 ? 2 : 1;
  return 0;
}

Rgb ColourAt(int x, int y, int width, int height) {
  const int edge = std::min({y, x, width - 1 - x});
  if (edge < 4) return Bevel[static_cast<std::size_t>(edge)];
  // The close button: a dark oval at the lower right.
  const int bx = x - (width - 34), by = y - (height - 20);
  if (bx >= 0 && bx < 23 && by >= 0 && by < 15 && (bx - 11) * (bx - 11) * 15 * 15 + (by - 7) * (by - 7) * 23 * 23 < 11 * 11 * 15 * 15) {
    return (bx - 11) * (bx - 11) + (by - 7) * (by - 7) * 2 < 9 ? Cream : Rgb{74, 74, 0};
  }
  // Lines of text: 14 rows apart, words of glyphs 8 pixels apart.
  const int line = (y - 12) / 14, row = (y - 12) % 14, column = (x - 10) / 8, cell = (x - 10) % 8;
  if (y >= 12 && line < (height - 40) / 14 && row < 11 && x >= 10 && x < width - 12 && cell < 7) {
    const int letter = line * 31 + column;
    if (letter % 6 == 5) return Cream;  // a space between words
    const int shade = GlyphShade(letter * 7 % 26, cell, row);
    if (shade > 0) return Ink[static_cast<std::size_t>(shade - 1)];
  }
  return Cream;
}

}  // namespace

Bytes PanelPicture(int width, int height) {
  Bytes plain;
  for (const int value : {width, height}) {
    for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(value) >> shift));
  }
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < width; ++x) {
      const Rgb c = ColourAt(x, y, width, height);
      plain.insert(plain.end(), {0, c[2], c[1], c[0]});
    }
  }
  return plain;
}
