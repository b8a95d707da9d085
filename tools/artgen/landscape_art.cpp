// Draws the desert landscape shown when a game is stopped: dead trees under an
// evening sky, a trail of footprints across the cracked ground, in the frame.
#include "tools/artgen/landscape_art.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/artgen/panel_art.h"
#include "tools/artgen/scenery.h"

namespace {

constexpr int kPicture = 220;
constexpr int kFrame = 4;
constexpr Sky kSky{0.52, 0.2, 0.3, 0.055};
// Ground-plane mapping: across = (u - 0.5) * kSpread / depth, into the distance = kDepth / depth,
// where depth = v - horizon.
constexpr double kSpread = 3.0, kDepth = 2.5;
// Shadows run from each root to the lower right, away from the low sun.
constexpr double kShadowX = 0.55, kShadowY = 0.06;

// The trail, in ground units: a foot every stride, from the lower left (clear
// of the address in the corner) winding towards the middle of the horizon.
constexpr double kFirstPrint = 5.7, kStride = 1.15, kFootLength = 0.75, kPrints = 16;
double trail_across(double z) { return -2.2 + 0.06 * z + 0.3 * std::sin(z * 0.5); }
double trail_heading(double z) { return 0.06 + 0.15 * std::cos(z * 0.5); }  // d(across)/dz

// How strongly the footprint covers ground point (gx, gz): 0 off the prints;
// the prints fade with distance until the farthest are a hint.
double footprint(double gx, double gz) {
  const double n0 = std::round((gz - kFirstPrint) / kStride);
  for (double n = n0 - 1; n <= n0 + 1; ++n) {
    if (n < 0 || n >= kPrints) continue;
    const double z = kFirstPrint + n * kStride;
    const bool left = static_cast<int>(n) % 2 == 0;
    const double step = left ? -0.2 : 0.2;  // feet either side of the line walked
    const double heading = trail_heading(z);
    const double lx = gx - (trail_across(z) + step), lz = gz - z;
    // Into the foot's frame, toes pointing away from the viewer along the trail.
    const double c = 1 / std::sqrt(1 + heading * heading), s = heading * c;
    const double across = (lx * c - lz * s) / kFootLength, along = (lx * s + lz * c) / kFootLength;
    if (in_footprint(across, along, left)) return 0.9 * (1 - 0.65 * n / (kPrints - 1));
  }
  return 0;
}

struct Landscape {
  std::array<Tree, 3> trees;
};

Tone ground(double u, double v) {
  const double depth = v - kSky.horizon;
  const double gx = (u - 0.5) * kSpread / depth, gz = kDepth / depth;
  Tone c = sand_colour(depth / (1 - kSky.horizon));
  // Cracks about a pixel wide near the viewer, fading out towards the horizon.
  const double pixel_per_unit = depth / kSpread * (kPicture - 2 * kFrame);
  const double gap = crack_gap(gx, gz) / 2 * pixel_per_unit;
  const double strength = smooth(0.0, 0.12, depth);
  if (gap < 0.6) c = mix(c, Tone(160, 128, 88), 0.75 * strength);
  else if (gap < 1.4) c = mix(c, Tone(250, 236, 204), 0.35 * strength);  // the lit lip of the crack
  // Footprints pressed into the dry mud, in a muted earth brown.
  if (const double print = footprint(gx, gz); print > 0) c = mix(c, Tone(114, 80, 52), print);
  return c;
}

Tone scene_colour(const Landscape& land, double u, double v) {
  Tone c;
  const double hill_top = kSky.horizon - hill_height(u);
  if (v < hill_top) {
    c = sky_colour(kSky, u, v);
  } else if (v < kSky.horizon) {
    c = hill_colour(hill_top, kSky.horizon, v);
  } else {
    c = ground(u, v);
    for (const Tree& tree : land.trees)
      if (in_tree_shadow(tree, u, v, kShadowX, kShadowY, 0.3)) c = scale(c, 0.82);
  }
  for (const Tree& tree : land.trees)
    if (const std::optional<Tone> b = bark(tree, u, v, 0.45 / (kPicture - 2 * kFrame))) return *b;
  return c;
}

}  // namespace

Canvas make_landscape_picture(FontLibrary& fonts) {
  Canvas c = make_framed(kPicture, kPicture, true);
  const int inner = kPicture - 2 * kFrame;
  // Far trees first: a nearer one is drawn over them.
  const Landscape land{{grow_tree(0x5e11, 0.9, 0.56, 0.022, 0.0045, 4), grow_tree(0x7a0b, 0.33, 0.6, 0.05, 0.007, 5),
                        grow_tree(0x70174e, 0.72, 0.83, 0.15, 0.017, 6)}};
  paint(c, {kFrame, kFrame, kFrame + inner, kFrame + inner}, [&](double x, double y) -> std::optional<Tone> {
    return scene_colour(land, (x - kFrame) / inner, (y - kFrame) / inner);
  });
  const Font small = fonts.get("DejaVuSans-Bold.ttf", 10);
  const std::string address = "www.quillmoss.example";
  small.draw(c, kPicture - kFrame - 5, kPicture - kFrame - 5, address, Tone(92, 52, 30), Align::kRight);
  c.avoid_white();
  return c;
}
