// PNG reading through libpng, and the plain-image and icon-file writers.
#include "tools/rc/art.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace {

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::size_t Size(int value) { return static_cast<std::size_t>(value); }

// The image compressed as a PNG, with its alpha.
std::vector<std::uint8_t> ToPng(const ArtPixels& art) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(art.width);
  image.height = static_cast<png_uint_32>(art.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, art.rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot write an icon's PNG: ") + image.message);
  }
  std::vector<std::uint8_t> png(size);
  if (png_image_write_to_memory(&image, png.data(), &size, 0, art.rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("cannot write an icon's PNG: ") + image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace

ArtPixels ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    throw std::runtime_error(path + ": cannot read PNG: " + image.message);
  }
  ArtPixels art;
  art.hadAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  art.width = static_cast<int>(image.width);
  art.height = static_cast<int>(image.height);
  art.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, art.rgba.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error(path + ": cannot read PNG: " + message);
  }
  return art;
}

std::vector<std::uint8_t> ToPlainImage(const ArtPixels& art) {
  std::vector<std::uint8_t> plain;
  plain.reserve(8 + 4 * Size(art.width) * Size(art.height));
  PutLittle(plain, static_cast<std::uint32_t>(art.width), 4);
  PutLittle(plain, static_cast<std::uint32_t>(art.height), 4);
  for (std::size_t y = Size(art.height); y-- > 0;) {
    for (std::size_t x = 0; x < Size(art.width); ++x) {
      const std::uint8_t* p = &art.rgba[4 * (y * Size(art.width) + x)];
      const bool seen = p[3] >= 128;
      plain.insert(plain.end(), {0, seen ? p[2] : std::uint8_t{255}, seen ? p[1] : std::uint8_t{255},
                                 seen ? p[0] : std::uint8_t{255}});
    }
  }
  return plain;
}

ArtPixels ToIconPixels(ArtPixels art) {
  if (art.hadAlpha) return art;
  for (std::size_t i = 0; i < art.rgba.size(); i += 4) {
    if (art.rgba[i] == 255 && art.rgba[i + 1] == 255 && art.rgba[i + 2] == 255) art.rgba[i + 3] = 0;
  }
  return art;
}

// Each image is a bitmap info header, its pixels (blue, green, red, alpha,
// bottom row first) and a 1-bit mask (set where transparent, rows padded to 4
// bytes); the header gives twice the height, counting the mask.
std::vector<std::uint8_t> ToIconFile(const std::vector<ArtPixels>& images) {
  std::vector<std::vector<std::uint8_t>> bitmaps;
  for (const ArtPixels& art : images) {
    if (art.width < 1 || art.height < 1 || art.width > 256 || art.height > 256) {
      throw std::runtime_error("an icon image is " + std::to_string(art.width) + "x" + std::to_string(art.height) +
                               ", outside 1 to 256 pixels a side");
    }
    if (art.width >= PngIconSize) {
      bitmaps.push_back(ToPng(art));
      continue;
    }
    const std::size_t width = Size(art.width);
    const std::size_t height = Size(art.height);
    const std::size_t maskRow = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> bitmap;
    PutLittle(bitmap, 40, 4);
    PutLittle(bitmap, static_cast<std::uint32_t>(width), 4);
    PutLittle(bitmap, static_cast<std::uint32_t>(2 * height), 4);
    PutLittle(bitmap, 1, 2);   // planes
    PutLittle(bitmap, 32, 2);  // bits per pixel
    PutLittle(bitmap, 0, 4);   // uncompressed
    PutLittle(bitmap, static_cast<std::uint32_t>(4 * width * height + maskRow * height), 4);
    for (int unused = 0; unused < 4; ++unused) PutLittle(bitmap, 0, 4);
    for (std::size_t y = height; y-- > 0;) {
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* p = &art.rgba[4 * (y * width + x)];
        bitmap.insert(bitmap.end(), {p[2], p[1], p[0], p[3]});
      }
    }
    for (std::size_t y = height; y-- > 0;) {
      std::vector<std::uint8_t> row(maskRow, 0);
      for (std::size_t x = 0; x < width; ++x) {
        if (art.rgba[4 * (y * width + x) + 3] == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
      }
      bitmap.insert(bitmap.end(), row.begin(), row.end());
    }
    bitmaps.push_back(std::move(bitmap));
  }

  std::vector<std::uint8_t> file;
  PutLittle(file, 0, 2);
  PutLittle(file, 1, 2);  // an icon, not a cursor
  PutLittle(file, static_cast<std::uint32_t>(images.size()), 2);
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    file.push_back(static_cast<std::uint8_t>(images[i].width & 0xFF));  // 256 is written as 0
    file.push_back(static_cast<std::uint8_t>(images[i].height & 0xFF));
    file.push_back(0);  // no palette
    file.push_back(0);
    PutLittle(file, 1, 2);
    PutLittle(file, 32, 2);
    PutLittle(file, static_cast<std::uint32_t>(bitmaps[i].size()), 4);
    PutLittle(file, static_cast<std::uint32_t>(offset), 4);
    offset += bitmaps[i].size();
  }
  for (const auto& bitmap : bitmaps) file.insert(file.end(), bitmap.begin(), bitmap.end());
  return file;
}
