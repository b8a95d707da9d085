// FreeType glue: opening faces, measuring and drawing UTF-8 lines, breaking paragraphs.
#include "tools/artkit/text.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Decodes the next UTF-8 code point; the texts are our own, so a bad byte just passes as itself.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte tells how many continuation bytes follow, each adding six bits. For C3 97, extra
  // is 1 and the lead leaves 3, so the result is 3 << 6 | 0x17 = 0xD7.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
  ++i;
  while (extra-- > 0 && i < text.size()) cp = (cp << 6) | (byte(i++) & 0x3Fu);
  return cp;
}

}  // namespace

// Adds up the glyph advances, skipping characters that fail to load just as draw does, so that
// alignment matches what is drawn.
int Font::width(std::string_view text) const {
  long total = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = next_code_point(text, i);
    if (FT_Load_Char(face_, cp, load_flags_) != 0) continue;
    total += face_->glyph->advance.x;
  }
  // Advances are in 1/64 pixel; adding 32 rounds to the nearest pixel, so 95 gives 1 and 96 gives
  // 2.
  return static_cast<int>((total + 32) >> 6);
}

// Rounds up, unlike width and line_height: 705/64 is just over 11 and gives 12.
int Font::ascent() const { return static_cast<int>((face_->size->metrics.ascender + 63) >> 6); }

int Font::line_height() const { return static_cast<int>((face_->size->metrics.height + 32) >> 6); }

void Font::draw(Canvas& canvas, double x, int baseline, std::string_view text, Tone colour, Align align) const {
  const int w = width(text);
  // The start is rounded to a whole pixel before going to 1/64 units: centring a width of 25 on
  // 100 gives 87.5, so 88 * 64.
  long pen = std::lround(align == Align::kLeft ? x : align == Align::kCentre ? x - w / 2.0 : x - w) * 64;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = next_code_point(text, i);
    if (FT_Load_Char(face_, cp, load_flags_ | FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // Only the drawing position drops the fraction; pen keeps it, so rounding errors do not add up
    // along the line.
    const int left = static_cast<int>(pen >> 6) + g->bitmap_left;
    const int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        double cover;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          // Mono bitmaps pack eight pixels a byte, leftmost in the high bit: column 10 is byte 1,
          // mask 0x20.
          cover = (bm.buffer[row * static_cast<unsigned>(bm.pitch) + col / 8] & (0x80 >> (col % 8))) ? 1.0 : 0.0;
        } else {
          cover = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] / 255.0;
        }
        const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
        if (cover <= 0 || px < 0 || py < 0 || px >= canvas.width() || py >= canvas.height()) continue;
        canvas.blend(px, py, colour, cover);
        canvas.add_cover(px, py, cover);
      }
    }
    pen += g->advance.x;
  }
}

// Fills lines greedily, word by word. A single word wider than max_width is not split but gets a
// line of its own, and runs of spaces shrink to one.
std::vector<std::string> Font::wrap(std::string_view text, int max_width) const {
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  auto flush_word = [&] {
    if (word.empty()) return;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && width(joined) > max_width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ') {
      flush_word();
    } else if (c == '\n') {
      flush_word();
      // Pushed even when empty, so "a\n\nb" gives three lines, while a final '\n' adds no extra
      // one.
      lines.push_back(line);
      line.clear();
    } else {
      word += c;
    }
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

FontLibrary::FontLibrary(std::string directory) : directory_(std::move(directory)) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
}

// Faces must go before the library that owns them. Every Font from get borrows a face, so none may
// be used after this.
FontLibrary::~FontLibrary() {
  for (auto& [key, face] : faces_) FT_Done_Face(face);
  FT_Done_FreeType(library_);
}

Font FontLibrary::get(const std::string& file, int pixel_size, bool light_hinting) {
  const FT_Int32 flags = light_hinting ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL;
  // Hinting is left out of the key because it is applied at each glyph load; the pixel size is set
  // on the face itself, so each size needs its own.
  auto found = faces_.find({file, pixel_size});
  if (found != faces_.end()) return Font(found->second, flags);
  const std::string path = directory_ + "/" + file;
  if (!std::filesystem::exists(path))
    throw std::runtime_error("font " + path +
                             " is missing: install the Debian packages fonts-dejavu-core and fonts-dejavu-extra");
  FT_Face face = nullptr;
  if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) throw std::runtime_error("FreeType cannot open " + path);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
  faces_[{file, pixel_size}] = face;
  return Font(face, flags);
}
