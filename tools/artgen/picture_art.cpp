// Draws the title picture: the maker's name, three other games of the maker
// each with a little picture, and the maker's web address.
#include "tools/artgen/picture_art.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/control_art.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/panel_art.h"
#include "tools/artgen/shading.h"

namespace {

constexpr int kPicture = 220;

// A rounded tile of `size` pixels with a picture in it.
template <class Picture>
void draw_game_icon(Canvas& c, int left, int top, int size, Picture picture) {
  const double x0 = left, y0 = top, x1 = left + size, y1 = top + size;
  paint(c, {left, top, left + size, top + size}, [&](double x, double y) -> std::optional<Tone> {
    const double d = sd_round_box(x, y, x0, y0, x1, y1, 6);
    if (d > 0) return std::nullopt;
    if (d > -1) return palette::kOutline;
    Tone t = picture((x - x0) / size, (y - y0) / size);
    // A glassy lit rim on the upper left, as on the buttons.
    const double light = bevel(-d - 1, (x - (x0 + x1) / 2) / size, (y - (y0 + y1) / 2) / size, 2);
    return light > 0 ? mix(t, Tone(250, 246, 232), 0.5 * light) : mix(t, Tone(20, 16, 6), -0.4 * light);
  });
}

Tone reef_picture(double u, double v) {
  Tone c = mix(Tone(40, 120, 170), Tone(10, 34, 78), v);
  // The lantern fish: a round glowing body, a tail, and the lamp on its lure.
  const double bx = 0.46, by = 0.58;
  const double glow = std::exp(-std::hypot(u - 0.72, v - 0.3) / 0.12);
  c = mix(c, Tone(255, 230, 120), 0.6 * glow);
  if (sd_circle(u, v, 0.72, 0.3, 0.07) < 0) return Tone(255, 244, 170);
  if (sd_segment(u, v, 0.56, 0.44, 0.7, 0.32) < 0.018) return Tone(90, 70, 40);
  if (in_triangle(u, v, 0.2, 0.58, 0.06, 0.42, 0.06, 0.74)) return Tone(226, 120, 40);
  if (sd_ellipse(u, v, bx, by, 0.27, 0.2) < 0) {
    if (sd_circle(u, v, 0.58, 0.52, 0.045) < 0) return Tone(30, 24, 20);
    const double lit = 1 - std::hypot(u - 0.38, v - 0.48) / 0.34;
    return mix(Tone(200, 92, 30), Tone(255, 196, 90), std::clamp(lit, 0.0, 1.0));
  }
  // Bubbles.
  if (std::abs(sd_circle(u, v, 0.28, 0.22, 0.045)) < 0.014 || std::abs(sd_circle(u, v, 0.36, 0.1, 0.03)) < 0.012)
    return Tone(180, 220, 240);
  return c;
}

Tone cairn_picture(double u, double v) {
  Tone c = v < 0.72 ? mix(Tone(170, 206, 224), Tone(220, 232, 214), v / 0.72) : Tone(120, 150, 70);
  struct Stone {
    double x, y, rx, ry;
    Tone colour;
  };
  constexpr std::array<Stone, 4> kStones = {{{0.5, 0.74, 0.3, 0.12, Tone(126, 120, 112)},
                                             {0.48, 0.54, 0.23, 0.1, Tone(150, 140, 126)},
                                             {0.53, 0.37, 0.16, 0.08, Tone(136, 128, 120)},
                                             {0.5, 0.23, 0.1, 0.06, Tone(160, 150, 136)}}};
  for (const Stone& s : kStones) {
    const double dx = (u - s.x) / s.rx, dy = (v - s.y) / s.ry;
    const double rr = dx * dx + dy * dy;
    if (rr > 1) continue;
    const double nz = std::sqrt(1 - rr);
    return mix(scale(s.colour, 0.45), scale(s.colour, 1.3), std::min(1.0, 0.2 + lambert(dx, dy, nz)));
  }
  return c;
}

Tone kite_picture(double u, double v) {
  Tone c = mix(Tone(70, 140, 220), Tone(170, 212, 240), v);
  // A cloud.
  if (sd_circle(u, v, 0.3, 0.74, 0.12) < 0 || sd_circle(u, v, 0.45, 0.7, 0.15) < 0 ||
      sd_circle(u, v, 0.6, 0.76, 0.1) < 0)
    return mix(Tone(250, 250, 248), Tone(204, 214, 232), std::clamp((v - 0.62) / 0.25, 0.0, 1.0));
  // The kite: a diamond in two shades, with a tail of bows.
  const double kx = 0.6, ky = 0.32;
  const bool left = in_triangle(u, v, kx, ky - 0.22, kx - 0.17, ky, kx, ky + 0.26);
  const bool right = in_triangle(u, v, kx, ky - 0.22, kx + 0.17, ky, kx, ky + 0.26);
  if (left) return Tone(228, 64, 44);
  if (right) return Tone(170, 36, 28);
  if (sd_segment(u, v, kx, ky + 0.26, kx - 0.22, ky + 0.5) < 0.012) return Tone(60, 50, 40);
  for (double t : {0.35, 0.7})
    if (sd_circle(u, v, kx - 0.22 * t, ky + 0.26 + 0.24 * t, 0.035) < 0) return Tone(250, 210, 60);
  return c;
}

}  // namespace

Canvas make_title(FontLibrary& fonts) {
  Canvas c = make_framed(kPicture, kPicture, true);
  const double mid = kPicture / 2.0;
  const Font heading = fonts.get("DejaVuSerif-BoldItalic.ttf", 19);
  heading.draw(c, mid, 31, "Quillmoss Games", palette::kInk, Align::kCentre);
  c.fill({18, 39, kPicture - 18, 40}, palette::kBevel[1]);
  c.fill({18, 40, kPicture - 18, 41}, palette::kBevel[0]);
  const Font text = fonts.get("DejaVuSans.ttf", 11);
  const Font name = fonts.get("DejaVuSans-Bold.ttf", 13);
  text.draw(c, mid, 56, "More games from us:", palette::kInk, Align::kCentre);

  struct Game {
    const char* name;
    const char* line;
  };
  constexpr std::array<Game, 3> kGames = {{{"Lanternreef", "Light the way home"},
                                           {"Cobbleknot", "Stack, balance, build"},
                                           {"Skyrrow", "Ride the wind"}}};
  for (std::size_t i = 0; i < kGames.size(); ++i) {
    const int top = 64 + static_cast<int>(i) * 44;
    if (i == 0) draw_game_icon(c, 16, top, 38, reef_picture);
    if (i == 1) draw_game_icon(c, 16, top, 38, cairn_picture);
    if (i == 2) draw_game_icon(c, 16, top, 38, kite_picture);
    name.draw(c, 62, top + 17, kGames[i].name, palette::kInk);
    text.draw(c, 62, top + 33, kGames[i].line, palette::kInk);
  }
  const std::string visit = "Visit ", address = "www.quillmoss.example";
  const Font bold = fonts.get("DejaVuSans-Bold.ttf", 11);
  const int total = text.width(visit) + bold.width(address);
  const double left = mid - total / 2.0;
  text.draw(c, left, 206, visit, palette::kInk);
  bold.draw(c, left + text.width(visit), 206, address, palette::kInk);
  c.avoid_white();
  return c;
}
