// The digit counters of the control panel.
#include <algorithm>
#include <charconv>

#include "display/screen.h"

namespace {

constexpr int CounterPlaces = 4;
constexpr LONG BlankGlyph = 10;

}  // namespace

BOOL Screen::DrawCounter(LONG x, LONG y, const BYTE* font, LONG glyphWidth, LONG glyphHeight, LONG value) {
  const LONG glyphBytes = glyphWidth * glyphHeight * 4;
  // Glyphs are drawn opaque, their cream ground included, bottom row first.
  auto drawGlyph = [&](int place, LONG glyph) {
    const BYTE* source = font + glyph * glyphBytes;
    for (LONG row = 0; row < glyphHeight; ++row) {
      BYTE* destination = BackBufferAt(x + place * glyphWidth, y + glyphHeight - 1 - row);
      for (LONG column = 0; column < glyphWidth; ++column) {
        Write(destination, source);
        destination += DisplayProps.cbxPitch;
        source += 4;
      }
    }
  };

  char text[16];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  const int length = std::min(static_cast<int>(written.ptr - text), CounterPlaces);

  // Blanks first, so no digit of a longer earlier number is left behind.
  for (int place = 0; place < CounterPlaces; ++place) drawGlyph(place, BlankGlyph);
  const bool zero = length == 1 && text[0] == '0';
  if (!zero) {
    for (int i = 0; i < length; ++i) {
      // Only digits have glyphs; anything else (a minus sign) shows blank
      // rather than reading outside the font.
      const char c = text[i];
      const LONG glyph = c >= '0' && c <= '9' ? c - '0' : BlankGlyph;
      drawGlyph(CounterPlaces - length + i, glyph);
    }
  }
  Present();
  return TRUE;
}
