// The pictures as the program holds them: each image read through the
// program's own resource table and loaders, turned upright for viewing.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artkit/art_catalogue.h"

// A picture as seen upright: (0, 0) is its top-left pixel, 4 bytes a pixel
// (red, green, blue, alpha). Catalogue images are fully opaque here; their
// pure white pixels stay white, for the viewer to show as transparent.
struct UprightPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Loads a catalogue image with LoadPlainImage or LoadPackedImage, as its form
// says, and copies it out at once (a packed image lives only until the next
// unpack). An image the loaders refuse comes back empty (width 0).
UprightPicture LoadBuiltImage(const ArtEntry& entry);

// The images of an icon group, smallest first; none when the group is missing.
std::vector<UprightPicture> LoadBuiltIcons(std::uint16_t group);
