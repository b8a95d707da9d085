// Draws the program's icon at each size it is used: the desert of the stopped
// picture cut down to what still reads in a few pixels (a low horizon, a big
// sun, one bold tree, three footprints), with more detail as the size allows.
#include "tools/artgen/icon_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/artgen/palette.h"
#include "tools/artgen/scenery.h"

namespace {

constexpr Sky kSky{0.62, 0.3, 0.34, 0.13};
constexpr double kShadowX = 0.55, kShadowY = 0.06;

// Three prints walking from the lower left towards the middle of the horizon,
// smaller and fainter as they go: centre, length heel to toe, which foot, strength.
struct Print {
  double u, v, length;
  bool left;
  double strength;
};
constexpr std::array<Print, 3> kPrints = {{{0.27, 0.86, 0.22, false, 1.0},
                                           {0.38, 0.77, 0.16, true, 0.85},
                                           {0.49, 0.695, 0.115, false, 0.78}}};
constexpr double kForeshortening = 0.8;  // the ground is seen at a slant
constexpr double kTrailTurn = 0.2;       // the trail heads up and to the right

// One bold tree on the right: a trunk, two limbs, each forking once more; larger
// icons add twigs.
Tree icon_tree(int size) {
  Tree tree{0.72, 0.88, {}};
  auto& b = tree.branches;
  b.push_back({0.72, 0.88, 0.715, 0.56, 0.036, 0.028});
  b.push_back({0.715, 0.56, 0.58, 0.4, 0.024, 0.017});
  b.push_back({0.715, 0.56, 0.84, 0.42, 0.024, 0.017});
  constexpr std::array<std::array<double, 4>, 4> kTips = {
      {{0.58, 0.4, 0.5, 0.31}, {0.58, 0.4, 0.63, 0.28}, {0.84, 0.42, 0.8, 0.29}, {0.84, 0.42, 0.93, 0.33}}};
  const int twig_forks = size >= 400 ? 3 : size >= 96 ? 2 : 0;
  std::uint32_t seed = 0x1c0;
  for (const auto& [ax, ay, bx, by] : kTips) {
    b.push_back({ax, ay, bx, by, 0.016, 0.011});
    if (twig_forks > 0)
      add_limbs(b, ++seed, bx, by, std::atan2(by - ay, bx - ax), 0.1, 0.008, twig_forks);
  }
  return tree;
}

double print_cover(double u, double v) {
  const double c = std::cos(kTrailTurn), s = std::sin(kTrailTurn);
  for (const Print& p : kPrints) {
    const double dx = u - p.u, dy = -(v - p.v) / kForeshortening;  // dy towards the horizon
    const double across = (dx * c - dy * s) / p.length, along = (dx * s + dy * c) / p.length;
    if (in_footprint(across, along, p.left)) return p.strength;
  }
  return 0;
}

Tone ground(int size, double u, double v) {
  const double depth = v - kSky.horizon;
  Tone c = sand_colour(depth / (1 - kSky.horizon));
  // Cracks only where the icon is large enough to show them.
  const double strength = smooth(0.0, 0.08, depth) * smooth(60, 160, size);
  if (strength > 0) {
    constexpr double kSpread = 3.0, kDepth = 2.5;
    const double gap = crack_gap((u - 0.5) * kSpread / depth, kDepth / depth) / 2 * depth / kSpread * size;
    const double width = size / 220.0;  // as wide as in the stopped picture, size for size
    if (gap < 0.6 * width) c = mix(c, Tone(160, 128, 88), 0.6 * strength);
    else if (gap < 1.4 * width) c = mix(c, Tone(250, 236, 204), 0.3 * strength);
  }
  if (const double print = print_cover(u, v); print > 0) c = mix(c, Tone(108, 72, 46), print);
  return c;
}

Tone icon_colour(const Tree& tree, int size, double u, double v) {
  if (const std::optional<Tone> b = bark(tree, u, v, 0.6 / size)) return *b;
  const double hill_top = kSky.horizon - 0.8 * hill_height(u);
  if (v < hill_top) return sky_colour(kSky, u, v);
  if (v < kSky.horizon) return hill_colour(hill_top, kSky.horizon, v);
  Tone c = ground(size, u, v);
  if (in_tree_shadow(tree, u, v, kShadowX, kShadowY, 0.5)) c = scale(c, 0.8);
  return c;
}

}  // namespace

Canvas make_icon(int size) {
  Canvas c(size, size, palette::kWhite);
  const Tree tree = icon_tree(size);
  const double radius = size * 0.16, outline = std::max(1.0, size / 64.0);
  paint(c, {0, 0, size, size}, [&](double x, double y) -> std::optional<Tone> {
    const double d = sd_round_box(x, y, 0, 0, size, size, radius);
    if (d > 0) return std::nullopt;
    if (d > -outline) return palette::kOutline;
    return icon_colour(tree, size, x / size, y / size);
  });
  return c;
}
