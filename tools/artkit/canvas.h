// An RGB picture to draw on, with anti-aliased painting of shapes given as functions.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A stored colour, 8 bits a channel: what ends up in the PNG.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Colour, Colour) = default;
};

// A colour for shading arithmetic, channels in 0..255 as reals.
struct Tone {
  double r = 0, g = 0, b = 0;
  constexpr Tone() = default;
  constexpr Tone(double red, double green, double blue) : r(red), g(green), b(blue) {}
  constexpr Tone(Colour c) : r(c.r), g(c.g), b(c.b) {}  // NOLINT: a colour is a tone
};

Tone mix(Tone a, Tone b, double t);   // a at t = 0, b at t = 1
Tone scale(Tone a, double k);         // brighter above 1, darker below
Colour to_colour(Tone t);             // rounded and clamped

// A rectangle of pixels, right and bottom excluded.
struct Box {
  int x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas(int width, int height, Colour fill);

  int width() const { return width_; }
  int height() const { return height_; }
  Colour at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Colour c);
  // Lays c over the pixel with the given opacity; an opacity of 1 stores c exactly.
  void blend(int x, int y, Tone c, double opacity);
  void fill(Box box, Colour c);
  // Copies another canvas with its top-left corner at (x, y), clipped to this one.
  void place(const Canvas& src, int x, int y);

  // How much of each pixel painted shapes have covered so far (0 to 1); pictures
  // with transparent surroundings turn the uncovered pixels white at the end.
  double cover(int x, int y) const { return cover_[index(x, y)]; }
  void add_cover(int x, int y, double c);
  // Turns every pixel covered less than `threshold` pure white (transparent).
  void clear_uncovered(double threshold);
  // Nudges pure white to the nearest off-white, for pictures where white must not occur.
  void avoid_white();

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_;
  int height_;
  std::vector<Colour> pixels_;
  std::vector<double> cover_;
};

// Paints a shape: `shade(x, y)` gives the colour of the shape at a point, or
// nothing outside it. Each pixel of `box` is sampled n×n times; the covered
// samples' mean colour is laid over the pixel with the covered fraction as opacity.
template <class Shade>
void paint(Canvas& canvas, Box box, Shade shade, int n = 4) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, canvas.width());
  box.y1 = std::min(box.y1, canvas.height());
  const double step = 1.0 / n;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      Tone sum;
      int hits = 0;
      for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
          const std::optional<Tone> t = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
          if (!t) continue;
          sum.r += t->r;
          sum.g += t->g;
          sum.b += t->b;
          ++hits;
        }
      }
      if (hits == 0) continue;
      const double share = static_cast<double>(hits) / (n * n);
      canvas.blend(x, y, Tone(sum.r / hits, sum.g / hits, sum.b / hits), share);
      canvas.add_cover(x, y, share);
    }
  }
}

// Signed distances (negative inside), in pixels.
double sd_circle(double x, double y, double cx, double cy, double r);
double sd_ellipse(double x, double y, double cx, double cy, double rx, double ry);
double sd_round_box(double x, double y, double x0, double y0, double x1, double y1, double radius);
double sd_segment(double x, double y, double ax, double ay, double bx, double by);
bool in_triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy);
