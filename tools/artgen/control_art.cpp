// Draws the control panel: its gold ground, the buttons, the labels, the
// counter windows with their digits, and the logo.
#include "tools/artgen/control_art.h"

#include <cmath>

#include "tools/artgen/palette.h"
#include "tools/artgen/shading.h"

namespace {

constexpr int kPanelWidth = 240, kPanelHeight = 80;
constexpr int kGlyphWidth = 14, kGlyphHeight = 24, kGlyphs = 11;
// Letters on gold get a soft dark shadow below right, which keeps them legible.
const Tone kLetterShadow(104, 84, 30);

// Outward normal of a shape at a point, from its distance function.
template <class Distance>
void normal_of(Distance sd, double x, double y, double& nx, double& ny) {
  const double e = 0.25;
  nx = sd(x + e, y) - sd(x - e, y);
  ny = sd(x, y + e) - sd(x, y - e);
  const double len = std::hypot(nx, ny);
  if (len > 0) nx /= len, ny /= len;
}

// A dark button body: a thin dark outline round a face shaded top to bottom,
// with a lit edge on the upper left and a shaded edge on the lower right when
// raised; a pressed face is darker and its edges light the other way.
template <class Distance>
void draw_button_body(Canvas& c, Box box, Distance sd, bool pressed) {
  const double top = box.y0, height = box.y1 - box.y0;
  paint(c, box, [&](double x, double y) -> std::optional<Tone> {
    const double d = sd(x, y);
    if (d > 0) return std::nullopt;
    if (d > -1) return palette::kOutline;
    const double t = (y - top) / height;
    Tone face = pressed ? mix(Tone(54, 50, 18), Tone(92, 86, 38), t)
                        : mix(palette::kOliveTop, palette::kOliveBottom, t);
    double nx = 0, ny = 0;
    normal_of(sd, x, y, nx, ny);
    const double light = bevel(-d - 1, nx, ny, 1.6) * (pressed ? -0.6 : 1.0);
    face = light > 0 ? mix(face, Tone(196, 188, 128), light) : mix(face, Tone(34, 30, 8), -light * 0.8);
    return face;
  });
}

Canvas gold(int w, int h) { return Canvas(w, h, palette::kGold); }

const char* const kLogoFace = "DejaVuSerifCondensed-BoldItalic.ttf";

// Light letters centred on x with their one-pixel dark shadow below right, as every word on the gold field has.
void draw_lettering(Canvas& c, const Font& font, double x, int baseline, const std::string& text) {
  font.draw(c, x + 1, baseline + 1, text, kLetterShadow, Align::kCentre);
  font.draw(c, x, baseline, text, palette::kLightLetters, Align::kCentre);
}

// The pixels that a line drawn centred on x = 0 with its baseline on y = 0
// actually inks, shadow included, as a box round that origin.
Box ink_box(const Font& font, const std::string& text, int reach) {
  Canvas scratch(2 * reach, 2 * reach, palette::kGold);
  draw_lettering(scratch, font, reach, reach, text);
  Box box{reach, reach, -reach, -reach};
  for (int y = 0; y < 2 * reach; ++y)
    for (int x = 0; x < 2 * reach; ++x)
      if (scratch.cover(x, y) > 0.25) {
        box = {std::min(box.x0, x - reach), std::min(box.y0, y - reach), std::max(box.x1, x + 1 - reach),
               std::max(box.y1, y + 1 - reach)};
      }
  return box;
}

}  // namespace

void draw_bar_button(Canvas& c, Box box, const std::string& label, const Font& font, bool pressed) {
  const double x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
  draw_button_body(c, box, [&](double x, double y) { return sd_round_box(x, y, x0, y0, x1, y1, 6.5); }, pressed);
  const int shift = pressed ? 1 : 0;
  const int baseline = box.y0 + (box.y1 - box.y0 + font.ascent()) / 2 - 2 + shift;
  const double mid = (x0 + x1) / 2 + shift;
  font.draw(c, mid + 1, baseline + 1, label, Tone(30, 27, 6), Align::kCentre);
  font.draw(c, mid, baseline, label, palette::kLightLetters, Align::kCentre);
}

void draw_round_button(Canvas& c, Box box, Symbol symbol, bool pressed) {
  const double cx = (box.x0 + box.x1) / 2.0, cy = (box.y0 + box.y1) / 2.0;
  const double rx = (box.x1 - box.x0) / 2.0, ry = (box.y1 - box.y0) / 2.0;
  draw_button_body(c, box, [&](double x, double y) { return sd_ellipse(x, y, cx, cy, rx, ry); }, pressed);
  const double shift = pressed ? 1 : 0;
  const double arm = std::min(rx, ry) * 0.42;
  const double ox = cx + shift, oy = cy + shift;
  auto mark = [&](double x, double y) -> bool {
    if (symbol == Symbol::kMinus) return std::abs(y - oy) < 1.3 && std::abs(x - ox) < arm * 1.25 + 0.5;
    return sd_segment(x, y, ox - arm, oy - arm, ox + arm, oy + arm) < 1.05 ||
           sd_segment(x, y, ox - arm, oy + arm, ox + arm, oy - arm) < 1.05;
  };
  paint(c, box, [&](double x, double y) -> std::optional<Tone> {
    if (!mark(x - 0.8, y - 0.8)) return std::nullopt;
    return Tone(30, 27, 6);
  });
  paint(c, box, [&](double x, double y) -> std::optional<Tone> {
    if (!mark(x, y)) return std::nullopt;
    return palette::kLightLetters;
  });
}

Canvas make_panel_background() {
  Canvas c = gold(kPanelWidth, kPanelHeight);
  for (int row = 0; row < 4; ++row) c.fill({0, row, kPanelWidth, row + 1}, palette::kBevel[row]);
  c.fill({0, 4, 1, kPanelHeight}, palette::kOutline);
  c.fill({kPanelWidth - 1, 4, kPanelWidth, kPanelHeight}, palette::kOutline);
  c.fill({0, kPanelHeight - 1, kPanelWidth, kPanelHeight}, palette::kOutline);
  return c;
}

Canvas make_button(FontLibrary& fonts, const std::string& label, bool pressed) {
  Canvas c = gold(100, 24);
  draw_bar_button(c, {0, 0, 100, 24}, label, fonts.get("DejaVuSans-Bold.ttf", 13), pressed);
  return c;
}

Canvas make_label(FontLibrary& fonts, const std::string& word) {
  Canvas c = gold(60, 20);
  draw_lettering(c, fonts.get("DejaVuSans-Bold.ttf", 14), 30, 15, word);
  return c;
}

Canvas make_counter_frame() {
  constexpr int w = 60, h = 28;
  Canvas c(w, h, palette::kCream);
  // Outer ring: the dark frame, its top and left a touch deeper as the window sits in the panel.
  c.fill({0, 0, w, 1}, Colour{52, 44, 16});
  c.fill({0, 0, 1, h}, Colour{52, 44, 16});
  c.fill({0, h - 1, w, h}, palette::kOutline);
  c.fill({w - 1, 0, w, h}, palette::kOutline);
  // Inner ring: the light bevel, slightly shaded at top and left where the frame overhangs.
  c.fill({1, 1, w - 1, 2}, Colour{214, 203, 168});
  c.fill({1, 1, 2, h - 1}, Colour{214, 203, 168});
  c.fill({2, h - 2, w - 1, h - 1}, palette::kBevel[0]);
  c.fill({w - 2, 2, w - 1, h - 1}, palette::kBevel[0]);
  return c;
}

Canvas make_digit_font(FontLibrary& fonts) {
  Canvas c(kGlyphWidth, kGlyphHeight * kGlyphs, palette::kCream);
  const Font font = fonts.get("DejaVuSans-Bold.ttf", 20);
  // Seen upright the blank glyph is on top, then 9 down to 0 at the bottom.
  for (int digit = 0; digit <= 9; ++digit) {
    const int top = (kGlyphs - 1 - digit) * kGlyphHeight;
    const std::string text(1, static_cast<char>('0' + digit));
    font.draw(c, kGlyphWidth / 2.0, top + 19, text, palette::kInk, Align::kCentre);
  }
  c.avoid_white();
  return c;
}

Canvas make_small_button(Symbol symbol, bool pressed) {
  Canvas c = gold(24, 24);
  draw_round_button(c, {0, 0, 24, 24}, symbol, pressed);
  return c;
}

Canvas make_logo(FontLibrary& fonts) {
  constexpr int kWidth = 60, kHeight = 20, kSideMargin = 3;
  Canvas c = gold(kWidth, kHeight);
  const std::string name = "Tolvane";
  // The largest size whose ink (not its advance, which italics overhang) keeps
  // the side margins, then that ink centred both ways.
  auto ink_width = [&](int size) {
    const Box ink = ink_box(fonts.get(kLogoFace, size), name, kWidth);
    return ink.x1 - ink.x0;
  };
  int size = 16;
  while (size > 8 && ink_width(size) > kWidth - 2 * kSideMargin) --size;
  const Font font = fonts.get(kLogoFace, size);
  const Box ink = ink_box(font, name, kWidth);
  const double x = (kWidth - ink.x0 - ink.x1) / 2.0;
  const int baseline = (kHeight - ink.y0 - ink.y1) / 2;
  draw_lettering(c, font, x, baseline, name);
  return c;
}
