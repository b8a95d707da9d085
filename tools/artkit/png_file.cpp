// PNG output of a canvas through libpng.
#include "tools/artkit/png_file.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Writes a canvas as an 8-bit PNG through libpng, one row at a time from a single reused buffer.
// Both public functions end here and differ only in whether a fourth byte, taken from the canvas's
// cover, follows each pixel's colour. The failures it detects leave as std::runtime_error naming
// the path.
void write_png(const std::string& path, const Canvas& canvas, bool with_alpha) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start writing " + path);
  }
  const int channels = with_alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width() * channels));
  // libpng reports errors by jumping back here, so this must be set before the first writing call.
  // The row buffer and the file are built above it, so the throw still runs their destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()), 8,
               with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < canvas.height(); ++y) {
    std::size_t i = 0;
    for (int x = 0; x < canvas.width(); ++x) {
      const Colour c = canvas.at(x, y);
      row[i++] = c.r;
      row[i++] = c.g;
      row[i++] = c.b;
      // Cover 0 to 1 becomes alpha 0 to 255, rounded: 0.5 gives 127.5, stored as 128.
      if (with_alpha) row[i++] = static_cast<png_byte>(std::lround(canvas.cover(x, y) * 255));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace

void write_png_rgb(const std::string& path, const Canvas& canvas) { write_png(path, canvas, false); }
void write_png_rgba(const std::string& path, const Canvas& canvas) { write_png(path, canvas, true); }
