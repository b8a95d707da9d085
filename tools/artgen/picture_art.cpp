// Draws the title picture with the maker's other games, the desert landscape
// shown when a game is stopped, and the icons cut from that landscape.
#include "tools/artgen/picture_art.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tools/artgen/control_art.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/panel_art.h"
#include "tools/artgen/shading.h"

namespace {

constexpr int kPicture = 220;
constexpr int kFrame = 4;

// A small deterministic generator, so the art comes out the same on every run.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  double next() {  // 0 to 1
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double between(double a, double b) { return a + (b - a) * next(); }

 private:
  std::uint32_t state_;
};

double smooth(double a, double b, double v) {
  const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// ---- The landscape, in unit coordinates: u to the right, v downwards, both 0 to 1.

constexpr double kHorizon = 0.52;
// Ground-plane mapping: across = (u - 0.5) * kSpread / depthless, into the distance = kDepth / (v - horizon).
constexpr double kSpread = 3.0, kDepth = 2.5;
constexpr double kSunU = 0.2, kSunV = 0.3;  // the light comes from the upper left here too

struct Segment {
  double ax, ay, bx, by, ra, rb;  // ends and their half-thicknesses, in unit coordinates
};

struct Scene {
  double pixels;          // picture size in pixels: fine detail fades out when small
  double print_scale;     // footprints drawn larger in the icons, so they still read
  double first_print;     // distance of the nearest footprint, clear of the address in the corner
  std::vector<Segment> trees;
};

void grow_branch(std::vector<Segment>& out, Dice& dice, double x, double y, double angle, double length,
                 double thickness, int depth) {
  const double ex = x + std::cos(angle) * length, ey = y + std::sin(angle) * length;
  out.push_back({x, y, ex, ey, thickness, thickness * 0.68});
  if (depth == 0) return;
  const int children = depth > 3 ? 2 : (dice.next() < 0.5 ? 2 : 3);
  for (int i = 0; i < children; ++i) {
    const double spread = (i - (children - 1) / 2.0) * dice.between(0.45, 0.75) + dice.between(-0.15, 0.15);
    grow_branch(out, dice, ex, ey, angle + spread, length * dice.between(0.62, 0.78), thickness * 0.66, depth - 1);
  }
}

std::vector<Segment> make_trees(bool few) {
  std::vector<Segment> out;
  Dice dice(0x70174e);
  const double up = -std::numbers::pi / 2;
  grow_branch(out, dice, 0.72, 0.83, up + 0.08, 0.15, 0.017, few ? 4 : 6);
  grow_branch(out, dice, 0.33, 0.6, up - 0.1, 0.055, 0.007, few ? 2 : 5);
  if (!few) grow_branch(out, dice, 0.9, 0.545, up + 0.05, 0.03, 0.004, 4);
  return out;
}

// Two nearest feature distances of a jittered grid: their difference is small along the cracks.
double crack_gap(double gx, double gz) {
  const double cx = std::floor(gx), cz = std::floor(gz);
  double f1 = 1e9, f2 = 1e9;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      const double px = cx + i, pz = cz + j;
      const double h = std::sin(px * 127.1 + pz * 311.7) * 43758.5453;
      const double k = std::sin(px * 269.5 + pz * 183.3) * 43758.5453;
      const double fx = px + 0.15 + 0.7 * (h - std::floor(h)), fz = pz + 0.15 + 0.7 * (k - std::floor(k));
      const double d = std::hypot(gx - fx, gz - fz);
      if (d < f1) {
        f2 = f1;
        f1 = d;
      } else if (d < f2) {
        f2 = d;
      }
    }
  }
  return f2 - f1;
}

// The trail of footprints: a foot every stride into the distance, swaying left and right.
bool in_footprint(double gx, double gz, double scale, double first) {
  const double stride = 0.62 * scale;
  const double n0 = std::round((gz - first) / stride);
  for (double n = n0 - 1; n <= n0 + 1; ++n) {
    if (n < 0 || n > 22) continue;
    const double z = first + n * stride;
    const double side = (static_cast<int>(n) % 2 == 0 ? -1 : 1) * 0.1 * scale;
    // From the lower left, winding towards the middle of the horizon.
    const double path = -1.5 + 0.12 * z + 0.3 * std::sin(z * 0.5);
    const double heading = 0.12 + 0.15 * std::cos(z * 0.5);  // d(path)/dz
    const double lx = gx - (path + side), lz = gz - z;
    // Turn into the foot's own frame, toes pointing away from the viewer.
    const double c = 1 / std::sqrt(1 + heading * heading), s = heading * c;
    const double across = lx * c - lz * s, along = lx * s + lz * c;
    const double a = across / scale, b = along / scale;
    if ((a * a) / (0.05 * 0.05) + ((b + 0.05) * (b + 0.05)) / (0.1 * 0.1) < 1) return true;      // sole
    if ((a * a) / (0.042 * 0.042) + ((b - 0.12) * (b - 0.12)) / (0.055 * 0.055) < 1) return true;  // heel
  }
  return false;
}

Tone sky(double u, double v) {
  const double t = std::clamp(v / kHorizon, 0.0, 1.0);
  Tone c = t < 0.55 ? mix(Tone(150, 44, 26), Tone(222, 100, 38), t / 0.55)
                    : mix(Tone(222, 100, 38), Tone(250, 190, 104), (t - 0.55) / 0.45);
  const double d = std::hypot(u - kSunU, v - kSunV);
  c = mix(c, Tone(255, 224, 150), 0.55 * std::exp(-d / 0.09));
  if (d < 0.055) c = mix(c, Tone(255, 240, 196), smooth(0.055, 0.045, d));
  return c;
}

// Height of the far hills above the horizon, in v.
double hills(double u) {
  return 0.035 + 0.018 * std::sin(u * 11 + 1.3) + 0.012 * std::sin(u * 29 + 0.4) +
         0.03 * smooth(0.55, 0.62, u) * (1 - smooth(0.8, 0.86, u));
}

Tone ground(const Scene& scene, double u, double v) {
  const double depth = v - kHorizon;
  const double gx = (u - 0.5) * kSpread / depth, gz = kDepth / depth;
  Tone c = mix(Tone(240, 222, 184), Tone(222, 196, 150), std::clamp(depth / (1 - kHorizon), 0.0, 1.0));
  // Cracks: width about a pixel near the viewer, fading out towards the horizon and in small pictures.
  const double pixel_per_unit = depth / kSpread * scene.pixels;
  const double gap = crack_gap(gx, gz) / 2 * pixel_per_unit;
  const double strength = smooth(0.0, 0.12, depth) * smooth(60, 160, scene.pixels);
  if (gap < 0.6) c = mix(c, Tone(160, 128, 88), 0.75 * strength);
  else if (gap < 1.4) c = mix(c, Tone(250, 236, 204), 0.35 * strength);  // the lit lip of the crack
  if (in_footprint(gx, gz, scene.print_scale, scene.first_print)) c = mix(Tone(176, 34, 24), Tone(120, 20, 14), smooth(0, 0.5, depth));
  return c;
}

Tone scene_colour(const Scene& scene, double u, double v) {
  Tone c;
  const double hill_top = kHorizon - hills(u);
  if (v < hill_top) {
    c = sky(u, v);
  } else if (v < kHorizon) {
    // Hazy hills, lit a little on the left flanks.
    c = mix(Tone(170, 92, 74), Tone(196, 122, 92), smooth(hill_top, kHorizon, v));
  } else {
    c = ground(scene, u, v);
    // Shadows of the trees fall to the lower right, away from the sun.
    for (const Segment& s : scene.trees) {
      if (s.ra < 0.01) continue;
      const double sx = s.ax + 0.1, sy = s.ay + 0.012;
      if (sd_segment(u, v, s.ax, s.ay, sx, sy) < 0.006) c = scale(c, 0.82);
    }
  }
  for (const Segment& s : scene.trees) {
    const double reach = std::max(s.ra, s.rb) + 0.002;
    if (u < std::min(s.ax, s.bx) - reach || u > std::max(s.ax, s.bx) + reach || v < std::min(s.ay, s.by) - reach ||
        v > std::max(s.ay, s.by) + reach)
      continue;
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double t = std::clamp(((u - s.ax) * dx + (v - s.ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double r = s.ra + (s.rb - s.ra) * t;
    const double width = std::max(r, 0.45 / scene.pixels);  // twigs stay at least about a pixel wide
    if (sd_segment(u, v, s.ax, s.ay, s.bx, s.by) < width) {
      // Bark lit on the side facing the sun.
      const double side = ((u - s.ax) * dy - (v - s.ay) * dx) / std::hypot(dx, dy);
      return side < -0.3 * width ? Tone(104, 68, 44) : Tone(58, 36, 26);
    }
  }
  return c;
}

void paint_scene(Canvas& c, const Scene& scene, int left, int top, int size) {
  paint(c, {left, top, left + size, top + size}, [&](double x, double y) -> std::optional<Tone> {
    return scene_colour(scene, (x - left) / size, (y - top) / size);
  });
}

// ---- The maker's other games, each with a little picture.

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

Canvas make_landscape_picture(FontLibrary& fonts) {
  Canvas c = make_framed(kPicture, kPicture, true);
  const int inner = kPicture - 2 * kFrame;
  const Scene scene{static_cast<double>(inner), 1.7, 6.4, make_trees(false)};
  paint_scene(c, scene, kFrame, kFrame, inner);
  const Font small = fonts.get("DejaVuSans-Bold.ttf", 10);
  const std::string address = "www.quillmoss.example";
  small.draw(c, kPicture - kFrame - 5, kPicture - kFrame - 5, address, Tone(92, 52, 30), Align::kRight);
  c.avoid_white();
  return c;
}

Canvas make_icon(int size) {
  Canvas c(size, size, palette::kWhite);
  const Scene scene{static_cast<double>(size), 3.4, 4.4, make_trees(true)};
  const double radius = size * 0.16;
  const double last = size;
  paint(c, {0, 0, size, size}, [&](double x, double y) -> std::optional<Tone> {
    const double d = sd_round_box(x, y, 0, 0, last, last, radius);
    if (d > 0) return std::nullopt;
    if (d > -1) return palette::kOutline;
    return scene_colour(scene, x / size, y / size);
  });
  return c;
}
