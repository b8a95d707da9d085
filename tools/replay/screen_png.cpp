// Saving the screen as a PNG file.
#include "tools/replay/screen_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace replay {

namespace {

constexpr int Width = 240;
constexpr int Height = 320;

// Widens a 5- or 6-bit channel to 8 bits so that full intensity stays 255.
std::uint8_t Widen(unsigned value, int bits) {
  return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

}  // namespace

std::string WriteScreenPng(const std::string& path, const std::uint8_t* frame, bool rgb565) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Width * Height * 3));
  for (int i = 0; i < Width * Height; ++i) {
    const unsigned pixel = static_cast<unsigned>(frame[2 * i] | (frame[2 * i + 1] << 8));
    std::uint8_t* out = &rgb[static_cast<std::size_t>(3 * i)];
    if (rgb565) {
      out[0] = Widen((pixel >> 11) & 0x1F, 5);
      out[1] = Widen((pixel >> 5) & 0x3F, 6);
    } else {
      out[0] = Widen((pixel >> 10) & 0x1F, 5);
      out[1] = Widen((pixel >> 5) & 0x1F, 5);
    }
    out[2] = Widen(pixel & 0x1F, 5);
  }

  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return "cannot open " + path + " for writing";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot start a PNG writer";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, Width, Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < Height; ++y) png_write_row(png, &rgb[static_cast<std::size_t>(y * Width * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace replay
