// The desert that the landscape picture and the icons share: its sky, far
// hills, sand and cracks, dead trees with the shadows they cast, and footprints.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/artkit/canvas.h"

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

// 0 below a, 1 above b, a smooth step between (a may exceed b for a falling step).
double smooth(double a, double b, double v);

// Scenes are drawn in unit coordinates: u to the right, v downwards, both 0 to 1.

// The evening sky down to the horizon, with the sun low on the left.
struct Sky {
  double horizon;
  double sun_u, sun_v, sun_radius;
};
Tone sky_colour(const Sky& sky, double u, double v);

// Height of the far hills above the horizon at u, and their hazy colour between
// their top and the horizon.
double hill_height(double u);
Tone hill_colour(double hill_top, double horizon, double v);

// The sand: paler far away, warmer near; `nearness` 0 at the horizon to 1 at the bottom.
Tone sand_colour(double nearness);

// Two nearest feature distances of a jittered grid at ground point (gx, gz):
// their difference is small along the cracks of the dried ground.
double crack_gap(double gx, double gz);

// A tapering branch from a to b, half-thicknesses ra and rb, in unit coordinates.
struct Segment {
  double ax, ay, bx, by, ra, rb;
};

// A dead tree: where its trunk meets the ground, and its branches.
struct Tree {
  double root_u, root_v;
  std::vector<Segment> branches;
};

// Grows a tree from its root: a trunk that forks into two limbs, again and
// again, the limbs leaning apart so that none stands up beside the trunk.
Tree grow_tree(std::uint32_t seed, double root_u, double root_v, double height, double thickness, int forks);

// Forks a limb ending at (x, y), which points at `angle` radians (screen
// coordinates, so straight up is -pi/2) and is `length` long, `forks` times more.
void add_limbs(std::vector<Segment>& out, std::uint32_t seed, double x, double y, double angle, double length,
               double thickness, int forks);

// Bark where a branch covers (u, v), lit on the side towards the sun; twigs
// keep at least `min_half_width` so they do not vanish between pixels.
std::optional<Tone> bark(const Tree& tree, double u, double v, double min_half_width);

// Whether (u, v) on the ground lies in the tree's shadow. The sun stands low
// ahead and to the left, so the shadow runs from the root to the lower right:
// a point h above the ground falls h·dx to the right and h·dy lower.
// Only limbs at least `min_share` of the trunk's thickness cast one.
bool in_tree_shadow(const Tree& tree, double u, double v, double dx, double dy, double min_share);

// A footprint in its own frame, one unit from heel to toe: `across` to the
// foot's right, `along` towards the toes, origin mid-foot. Left and right feet
// are mirror images, each toeing out a little.
bool in_footprint(double across, double along, bool left);
