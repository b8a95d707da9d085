// Reading the program's pictures back through its loaders and resource table.
#include "tools/artkit/built_art.h"

#include <cstddef>

#include "images/image.h"
#include "platform/common/resource_table.h"
#include "platform/platform.h"

UprightPicture LoadBuiltImage(const ArtEntry& entry) {
  Image image{};
  if (entry.form == ArtForm::kPacked) {
    LoadPackedImage(nullptr, entry.id, image);
  } else {
    LoadPlainImage(nullptr, entry.id, image);
  }
  UprightPicture picture;
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return picture;
  picture.width = image.width;
  picture.height = image.height;
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  picture.rgba.resize(width * height * 4);
  // Stored rows run bottom first, each pixel an unused byte, then blue, green, red.
  for (std::size_t row = 0; row < height; ++row) {
    const std::uint8_t* stored = image.pixels + (height - 1 - row) * width * 4;
    std::uint8_t* out = picture.rgba.data() + row * width * 4;
    for (std::size_t x = 0; x < width; ++x, stored += 4, out += 4) {
      out[0] = stored[3];
      out[1] = stored[2];
      out[2] = stored[1];
      out[3] = 255;
    }
  }
  return picture;
}

std::vector<UprightPicture> LoadBuiltIcons(std::uint16_t group) {
  std::vector<UprightPicture> icons;
  for (const IconImage& icon : IconImages(LoadIconW(nullptr, MAKEINTRESOURCEW(group)))) {
    UprightPicture picture;
    picture.width = icon.width;
    picture.height = icon.height;
    const std::size_t bytes = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4;
    picture.rgba.assign(icon.rgba, icon.rgba + bytes);
    icons.push_back(std::move(picture));
  }
  return icons;
}
