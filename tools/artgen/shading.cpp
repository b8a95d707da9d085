// The shared light: balls, flat facets and raised edges all lit from the top left.
#include "tools/artgen/shading.h"

#include <cmath>

double lambert(double nx, double ny, double nz) {
  return std::max(0.0, nx * kLightX + ny * kLightY + nz * kLightZ);
}

std::optional<Tone> ball_shade(double x, double y, double cx, double cy, double radius, Tone base, Tone dark,
                               double sx, double sy, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = x - cx, dy = y - cy;
  // Into the ball's own frame: untilt, then unsquash.
  const double u = (dx * c + dy * s) / (radius * sx);
  const double v = (-dx * s + dy * c) / (radius * sy);
  const double rr = u * u + v * v;
  if (rr > 1) return std::nullopt;
  const double nz = std::sqrt(1 - rr);
  // Back to the screen for lighting, so the light stays top left however the ball turns.
  const double nx = u * c - v * s, ny = u * s + v * c;
  const double diffuse = lambert(nx, ny, nz);
  Tone t = mix(dark, base, std::min(1.0, 0.18 + 0.95 * diffuse));
  // Light thrown back from the board onto the lower right.
  const double bounce = std::max(0.0, 0.55 * nx + 0.65 * ny) * (1 - nz);
  t = mix(t, base, 0.35 * bounce);
  // Highlight: a small soft spot where the light reflects towards the viewer.
  const double hx = kLightX, hy = kLightY, hz = kLightZ + 1;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double shine = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 28);
  t = mix(t, Tone(255, 246, 226), 0.85 * shine);
  // A darker rim gives the ball a crisp edge against the pale board.
  const double edge = (1 - std::sqrt(rr)) * radius * std::min(sx, sy);
  if (edge < 1.1) t = mix(t, dark, 0.45 * (1.1 - edge) / 1.1);
  return t;
}

double bevel(double depth, double nx, double ny, double width) {
  if (depth > width) return 0;
  const double facing = (nx * kLightX + ny * kLightY) / std::hypot(kLightX, kLightY);
  return facing * (1 - depth / width);
}
