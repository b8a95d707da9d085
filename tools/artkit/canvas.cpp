// Pixel storage, blending and distance functions for the drawing tools.
#include "tools/artkit/canvas.h"

Tone mix(Tone a, Tone b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Tone scale(Tone a, double k) { return {a.r * k, a.g * k, a.b * k}; }

Colour to_colour(Tone t) {
  auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return {channel(t.r), channel(t.g), channel(t.b)};
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill),
      cover_(pixels_.size(), 0.0) {}

void Canvas::set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[index(x, y)] = c;
}

void Canvas::blend(int x, int y, Tone c, double opacity) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0) return;
  Colour& p = pixels_[index(x, y)];
  p = opacity >= 1 ? to_colour(c) : to_colour(mix(Tone(p), c, opacity));
}

void Canvas::fill(Box box, Colour c) {
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, height_); ++y)
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, width_); ++x) pixels_[index(x, y)] = c;
}

void Canvas::place(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) set(x + sx, y + sy, src.at(sx, sy));
}

void Canvas::add_cover(int x, int y, double c) {
  double& v = cover_[index(x, y)];
  v = std::min(1.0, v + c * (1 - v));
}

void Canvas::clear_uncovered(double threshold) {
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    if (cover_[i] < threshold) pixels_[i] = Colour{255, 255, 255};
}

void Canvas::avoid_white() {
  for (Colour& p : pixels_)
    if (p == Colour{255, 255, 255}) p = Colour{254, 254, 254};
}

double sd_circle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) - r; }

double sd_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  // Scaled-circle distance: exact on the axes, close enough elsewhere for anti-aliasing.
  const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
  return (k - 1) * std::min(rx, ry);
}

double sd_round_box(double x, double y, double x0, double y0, double x1, double y1, double radius) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double sd_segment(double x, double y, double ax, double ay, double bx, double by) {
  const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - dx * t, py - dy * t);
}

bool in_triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
  const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
  const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
  const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
