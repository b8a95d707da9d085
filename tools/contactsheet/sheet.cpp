// Contact-sheet layout and drawing: shelves of enlarged pictures with captions.
#include "tools/contactsheet/sheet.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr Colour Background{52, 54, 58};
constexpr Colour HeadingInk{236, 236, 236};
constexpr Colour NameInk{226, 226, 226};
constexpr Colour DetailInk{160, 164, 170};
// Two light greys, close enough to read as "nothing here" without hiding the picture's own edges.
constexpr Colour CheckerLight{206, 206, 206};
constexpr Colour CheckerDark{178, 178, 178};
constexpr int CheckerSquare = 4;  // sheet pixels

constexpr int Margin = 24;
constexpr int TileGap = 22;      // between tiles of a shelf
constexpr int ShelfGap = 26;     // between shelves
constexpr int CaptionGap = 6;    // between a picture and its caption

struct Placed {
  const Tile* tile;
  int x, y;   // the tile's box on the sheet
  int width;  // of the box: the picture or the caption, whichever is wider
};

Colour Checker(int x, int y) { return ((x / CheckerSquare + y / CheckerSquare) % 2 == 0) ? CheckerLight : CheckerDark; }

// Draws a picture enlarged, each pixel a scale × scale square, with its top-left corner at (left, top).
void DrawEnlarged(Canvas& sheet, const UprightPicture& picture, int left, int top, int scale) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(x)) * 4;
      const Colour colour{picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
      const int alpha = picture.rgba[at + 3];
      const bool white = colour == Colour{255, 255, 255};
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const int sx = x * scale + dx, sy = y * scale + dy;
          const Colour under = Checker(sx, sy);
          Colour shown = colour;
          if (white || alpha == 0) {
            shown = under;
          } else if (alpha < 255) {
            shown = to_colour(mix(Tone(under), Tone(colour), alpha / 255.0));
          }
          sheet.set(left + sx, top + sy, shown);
        }
      }
    }
  }
}

}  // namespace

Canvas DrawSheet(FontLibrary& fonts, const std::string& heading, const std::vector<std::vector<Tile>>& groups,
                 int scale, int max_width) {
  const Font heading_font = fonts.get("DejaVuSans-Bold.ttf", 16);
  const Font name_font = fonts.get("DejaVuSans-Bold.ttf", 12);
  const Font detail_font = fonts.get("DejaVuSans.ttf", 11);
  const int caption_height = CaptionGap + name_font.line_height() + detail_font.line_height();

  // First the places: shelves left to right, a new shelf for each group and
  // wherever the next tile would pass the width.
  std::vector<Placed> placed;
  int sheet_width = heading_font.width(heading);
  int shelf_top = heading_font.line_height() + ShelfGap;
  for (const std::vector<Tile>& group : groups) {
    int x = 0, shelf_height = 0;
    for (const Tile& tile : group) {
      const int width = std::max({tile.picture.width * scale, name_font.width(tile.name),
                                  detail_font.width(tile.detail)});
      if (x > 0 && x + width > max_width) {
        shelf_top += shelf_height + ShelfGap;
        x = 0;
        shelf_height = 0;
      }
      placed.push_back({&tile, x, shelf_top, width});
      x += width + TileGap;
      shelf_height = std::max(shelf_height, tile.picture.height * scale + caption_height);
      sheet_width = std::max(sheet_width, x - TileGap);
    }
    shelf_top += shelf_height + ShelfGap;
  }

  Canvas sheet(sheet_width + 2 * Margin, shelf_top - ShelfGap + 2 * Margin, Background);
  heading_font.draw(sheet, Margin, Margin + heading_font.ascent(), heading, HeadingInk);
  for (const Placed& p : placed) {
    const int left = Margin + p.x, top = Margin + p.y;
    const UprightPicture& picture = p.tile->picture;
    DrawEnlarged(sheet, picture, left + (p.width - picture.width * scale) / 2, top, scale);
    const double middle = left + p.width / 2.0;
    const int name_baseline = top + picture.height * scale + CaptionGap + name_font.ascent();
    name_font.draw(sheet, middle, name_baseline, p.tile->name, NameInk, Align::kCentre);
    detail_font.draw(sheet, middle, name_baseline + detail_font.line_height(), p.tile->detail, DetailInk,
                     Align::kCentre);
  }
  return sheet;
}
