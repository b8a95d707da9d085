// The desert's pieces: sky, hills, sand, cracks, trees and their shadows, footprints.
#include "tools/artgen/scenery.h"

#include <cmath>
#include <numbers>

double smooth(double a, double b, double v) {
  const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

Tone sky_colour(const Sky& sky, double u, double v) {
  const double t = std::clamp(v / sky.horizon, 0.0, 1.0);
  Tone c = t < 0.55 ? mix(Tone(150, 44, 26), Tone(222, 100, 38), t / 0.55)
                    : mix(Tone(222, 100, 38), Tone(250, 190, 104), (t - 0.55) / 0.45);
  // A glow round the sun, as wide as the sun is large, then the disc with a soft rim.
  const double d = std::hypot(u - sky.sun_u, v - sky.sun_v);
  c = mix(c, Tone(255, 224, 150), 0.55 * std::exp(-d / (1.6 * sky.sun_radius)));
  if (d < sky.sun_radius) c = mix(c, Tone(255, 240, 196), smooth(sky.sun_radius, sky.sun_radius - 0.01, d));
  return c;
}

double hill_height(double u) {
  return 0.035 + 0.018 * std::sin(u * 11 + 1.3) + 0.012 * std::sin(u * 29 + 0.4) +
         0.03 * smooth(0.55, 0.62, u) * (1 - smooth(0.8, 0.86, u));
}

Tone hill_colour(double hill_top, double horizon, double v) {
  // Hazy hills, a little lighter at their feet where the haze thickens.
  return mix(Tone(170, 92, 74), Tone(196, 122, 92), smooth(hill_top, horizon, v));
}

Tone sand_colour(double nearness) {
  return mix(Tone(240, 222, 184), Tone(222, 196, 150), std::clamp(nearness, 0.0, 1.0));
}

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

namespace {

constexpr double kUp = -std::numbers::pi / 2;

void fork(std::vector<Segment>& out, Dice& dice, double x, double y, double angle, double length, double thickness,
          int forks) {
  if (forks == 0) return;
  // Two limbs leaning apart from the parent's line, one a little more than the
  // other; kept from drooping below the level.
  const double lean = dice.between(0.3, 0.55), other = dice.between(0.3, 0.55);
  for (const double turn : {-lean, other}) {
    const double a = std::clamp(angle + turn + dice.between(-0.08, 0.08), kUp - 1.2, kUp + 1.2);
    const double len = length * dice.between(0.66, 0.8);
    const double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
    out.push_back({x, y, ex, ey, thickness, thickness * 0.7});
    fork(out, dice, ex, ey, a, len, thickness * 0.68, forks - 1);
  }
}

}  // namespace

void add_limbs(std::vector<Segment>& out, std::uint32_t seed, double x, double y, double angle, double length,
               double thickness, int forks) {
  Dice dice(seed);
  fork(out, dice, x, y, angle, length, thickness, forks);
}

Tree grow_tree(std::uint32_t seed, double root_u, double root_v, double trunk_length, double thickness, int forks) {
  Dice dice(seed);
  Tree tree{root_u, root_v, {}};
  const double angle = kUp + dice.between(-0.06, 0.06);
  const double ex = root_u + std::cos(angle) * trunk_length, ey = root_v + std::sin(angle) * trunk_length;
  tree.branches.push_back({root_u, root_v, ex, ey, thickness, thickness * 0.75});
  fork(tree.branches, dice, ex, ey, angle, trunk_length, thickness * 0.7, forks);
  return tree;
}

std::optional<Tone> bark(const Tree& tree, double u, double v, double min_half_width) {
  for (const Segment& s : tree.branches) {
    const double reach = std::max({s.ra, s.rb, min_half_width}) + 0.002;
    if (u < std::min(s.ax, s.bx) - reach || u > std::max(s.ax, s.bx) + reach || v < std::min(s.ay, s.by) - reach ||
        v > std::max(s.ay, s.by) + reach)
      continue;
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double t = std::clamp(((u - s.ax) * dx + (v - s.ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double width = std::max(s.ra + (s.rb - s.ra) * t, min_half_width);
    if (sd_segment(u, v, s.ax, s.ay, s.bx, s.by) < width) {
      // Lit on the side facing the sun.
      const double side = ((u - s.ax) * dy - (v - s.ay) * dx) / std::hypot(dx, dy);
      return side < -0.3 * width ? Tone(104, 68, 44) : Tone(58, 36, 26);
    }
  }
  return std::nullopt;
}

bool in_tree_shadow(const Tree& tree, double u, double v, double dx, double dy, double min_share) {
  const double least = tree.branches.front().ra * min_share;
  for (const Segment& s : tree.branches) {
    if (s.ra < least) continue;
    const double ha = tree.root_v - s.ay, hb = tree.root_v - s.by;
    const double ax = s.ax + ha * dx, ay = tree.root_v + ha * dy;
    const double bx = s.bx + hb * dx, by = tree.root_v + hb * dy;
    if (sd_segment(u, v, ax, ay, bx, by) < std::max(s.ra, s.rb)) return true;
  }
  return false;
}

bool in_footprint(double across, double along, bool left) {
  if (left) across = -across;  // a left foot is a right one mirrored
  constexpr double kToeOut = 0.14;
  const double c = std::cos(kToeOut), s = std::sin(kToeOut);
  const double a = across * c - along * s, b = across * s + along * c;
  auto oval = [&](double cx, double cy, double rx, double ry) {
    const double x = (a - cx) / rx, y = (b - cy) / ry;
    return x * x + y * y < 1;
  };
  // The ball and toes, a little towards the outer side; the heel behind, apart.
  return oval(0.03, 0.2, 0.19, 0.3) || oval(0, -0.33, 0.14, 0.17);
}
