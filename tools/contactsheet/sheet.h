// Laying out pictures on a contact sheet: each tile enlarged, with a caption.
#pragma once

#include <string>
#include <vector>

#include "tools/artkit/built_art.h"
#include "tools/artkit/canvas.h"
#include "tools/artkit/text.h"

// One picture of the sheet and the two caption lines set under it.
struct Tile {
  std::string name;
  std::string detail;
  UprightPicture picture;
};

// Tiles flow left to right in shelves no wider than `max_width`; each group
// starts a new shelf. Pictures are enlarged `scale` times, nearest neighbour;
// pure white pixels and translucent icon pixels show a checkerboard beneath.
Canvas DrawSheet(FontLibrary& fonts, const std::string& heading, const std::vector<std::vector<Tile>>& groups,
                 int scale, int max_width);
