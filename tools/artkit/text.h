// Text set with FreeType in the DejaVu faces, laid over a canvas.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/artkit/canvas.h"

enum class Align { kLeft, kCentre, kRight };

// One face at one pixel size, hinted for the pixel grid.
class Font {
 public:
  Font(FT_Face face, FT_Int32 load_flags) : face_(face), load_flags_(load_flags) {}
  int width(std::string_view text) const;
  int ascent() const;       // pixels above the baseline
  int line_height() const;  // baseline to baseline
  // Draws one line with its baseline on row `baseline`; x is the left end, the
  // middle or the right end as `align` says.
  void draw(Canvas& canvas, double x, int baseline, std::string_view text, Tone colour,
            Align align = Align::kLeft) const;
  // Breaks text into lines no wider than `width`; '\n' forces a break.
  std::vector<std::string> wrap(std::string_view text, int max_width) const;

 private:
  FT_Face face_;
  FT_Int32 load_flags_;
};

// The FreeType library and the faces opened from the font directory.
class FontLibrary {
 public:
  explicit FontLibrary(std::string directory);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face file of the directory (e.g. "DejaVuSans-Bold.ttf") at a pixel size.
  // Throws with the path and the Debian package to install when the file is missing.
  Font get(const std::string& file, int pixel_size, bool light_hinting = false);

 private:
  std::string directory_;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
};
