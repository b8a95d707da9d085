// Draws the board's pictures. Everything that lies over a cell is anti-aliased
// against the board green it will be drawn on, and left pure white (transparent)
// where it does not cover the cell.
#include "tools/artgen/board_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/artgen/palette.h"
#include "tools/artgen/shading.h"

namespace {

constexpr int kCell = 20;
constexpr int kBlock = 18;
constexpr int kFrames = 15;
// The ball's centre in cell coordinates: the block sits one pixel in from each side.
constexpr double kCentre = 10;
// Slightly more than half the block, so the ball's outline meets the white corners.
constexpr double kBallRadius = 9.2;

// White pixels in each corner of the block, row by row from the corner: 5+3+2+1+1 = 12.
constexpr std::array<int, 5> kCornerRun = {5, 3, 2, 1, 1};

Tone ball_base() { return palette::kBallOrange; }
Tone ball_dark() { return palette::kBallShadow; }

void draw_ball(Canvas& c, double cx, double cy, double r, Tone base, Tone dark, double sx = 1, double sy = 1,
               double angle = 0) {
  const double reach = r * std::max(sx, sy) + 1;
  paint(c, {static_cast<int>(cx - reach), static_cast<int>(cy - reach), static_cast<int>(cx + reach) + 1,
            static_cast<int>(cy + reach) + 1},
        [&](double x, double y) { return ball_shade(x, y, cx, cy, r, base, dark, sx, sy, angle); }, 6);
}

// A frame of a strip: pixels left uncovered become transparent white.
Canvas new_frame() { return Canvas(kCell, kCell, palette::kBoardGreen); }

// Nothing may reach the cell's outer ring of pixels: the grid lines and the
// neighbouring cells show there, just as round a block.
void finish_frame(Canvas& frame) {
  frame.clear_uncovered(0.06);
  for (int i = 0; i < kCell; ++i) {
    frame.set(i, 0, palette::kWhite);
    frame.set(0, i, palette::kWhite);
    frame.set(i, kCell - 1, palette::kWhite);
    frame.set(kCell - 1, i, palette::kWhite);
  }
}

// Stacks frames into a strip as seen upright: frame 0 at the bottom, as the game plays them upwards in storage.
Canvas stack(const std::array<Canvas, kFrames>& frames) {
  Canvas strip(kCell, kCell * kFrames, palette::kWhite);
  for (int f = 0; f < kFrames; ++f) strip.place(frames[static_cast<std::size_t>(f)], 0, (kFrames - 1 - f) * kCell);
  return strip;
}

// Four blades of the ball turning like a propeller: each an oval leaf set
// askew from its spoke, `spread` its half-breadth as a share of the radius; a
// middle disc of `core` times the radius closes the gaps as the blades widen.
void draw_blades(Canvas& c, double radius, double turn, double spread, double core) {
  constexpr double kSkew = 0.5;  // radians between a leaf's long axis and its spoke
  paint(c, {0, 0, kCell, kCell},
        [&](double x, double y) -> std::optional<Tone> {
          const double dx = x - kCentre, dy = y - kCentre;
          bool inside = std::hypot(dx, dy) < std::max(1.6, core * radius);
          for (int k = 0; k < 4 && !inside; ++k) {
            const double spoke = turn + k * std::numbers::pi / 2;
            const double mx = std::cos(spoke) * radius * 0.5, my = std::sin(spoke) * radius * 0.5;
            const double axis = spoke + kSkew;
            const double px = dx - mx, py = dy - my;
            const double along = px * std::cos(axis) + py * std::sin(axis);
            const double across = -px * std::sin(axis) + py * std::cos(axis);
            const double a = radius * 0.52, b = radius * spread;
            inside = (along * along) / (a * a) + (across * across) / (b * b) < 1 && std::hypot(dx, dy) < radius;
          }
          if (!inside) return std::nullopt;
          return ball_shade(x, y, kCentre, kCentre, radius, ball_base(), ball_dark());
        },
        6);
}

}  // namespace

Canvas make_cell() {
  Canvas c(kCell, kCell, palette::kBoardGreen);
  c.fill({kCell - 1, 0, kCell, kCell}, palette::kGridLine);
  c.fill({0, kCell - 1, kCell, kCell}, palette::kGridLine);
  return c;
}

Canvas make_block() {
  Canvas c(kBlock, kBlock, palette::kBoardGreen);
  draw_ball(c, kBlock / 2.0, kBlock / 2.0, kBallRadius, ball_base(), ball_dark());
  for (std::size_t row = 0; row < kCornerRun.size(); ++row) {
    for (int i = 0; i < kCornerRun[row]; ++i) {
      const int y = static_cast<int>(row), far = kBlock - 1;
      c.set(i, y, palette::kWhite);
      c.set(far - i, y, palette::kWhite);
      c.set(i, far - y, palette::kWhite);
      c.set(far - i, far - y, palette::kWhite);
    }
  }
  return c;
}

Canvas make_rock() {
  Canvas c = make_cell();
  // A square pyramid seen from above: its base fills the cell inside a one-pixel
  // ring of board green, its apex stands over the middle, and its four faces
  // meet there. Stone grey-brown, so that it never reads as a block.
  constexpr double kLow = 1, kHigh = kCell - 2, kMid = (kLow + kHigh) / 2;
  // One flat tone a face, so that the four faces read apart even at this size:
  // the light from the top left falls fullest on the upper face, a little less
  // on the left one; the right face is in shade and the lower one deepest.
  const Tone upper(204, 192, 172), left(168, 156, 138), right(110, 100, 90), lower(80, 72, 66);
  const Tone ridge_light(232, 224, 206), rim(48, 42, 38);
  // Its shadow: a sliver on the green beyond the right and bottom sides, away from the light.
  const Tone shadow = mix(palette::kBoardGreen, palette::kGridLine, 0.42);
  c.fill({static_cast<int>(kHigh), 2, kCell - 1, kCell - 1}, to_colour(shadow));
  c.fill({2, static_cast<int>(kHigh), kCell - 1, kCell - 1}, to_colour(shadow));
  paint(c, {0, 0, kCell - 1, kCell - 1},
        [&](double x, double y) -> std::optional<Tone> {
          if (x < kLow || x > kHigh || y < kLow || y > kHigh) return std::nullopt;
          const double dx = x - kMid, dy = y - kMid, half = kMid - kLow;
          // The face is the one whose base side is nearest; the diagonals part them.
          Tone t = std::abs(dx) > std::abs(dy) ? (dx > 0 ? right : left) : (dy > 0 ? lower : upper);
          // Grain: a little speckle so the faces read as stone.
          const double grain = std::sin(x * 7.3 + y * 3.1) * std::sin(x * 2.7 - y * 6.1);
          t = scale(t, 1 + 0.04 * grain);
          // The ridge between the two lit faces catches the light.
          const double ridge = std::abs(std::abs(dx) - std::abs(dy)) / std::sqrt(2.0);
          if (ridge < 0.5 && dx < 0 && dy < 0) t = mix(t, ridge_light, 0.5);
          // A thin dark rim round the base.
          const double edge = half - std::max(std::abs(dx), std::abs(dy));
          if (edge < 0.75) t = mix(t, rim, 0.85);
          return t;
        },
        6);
  c.fill({kCell - 1, 0, kCell, kCell}, palette::kGridLine);
  c.fill({0, kCell - 1, kCell, kCell}, palette::kGridLine);
  c.avoid_white();
  return c;
}

Canvas make_appear_strip(const Canvas& block) {
  std::array<Canvas, kFrames> frames = {new_frame(), new_frame(), new_frame(), new_frame(), new_frame(),
                                        new_frame(), new_frame(), new_frame(), new_frame(), new_frame(),
                                        new_frame(), new_frame(), new_frame(), new_frame(), new_frame()};
  // 0: a speck.
  draw_ball(frames[0], kCentre, kCentre, 1.6, ball_base(), ball_dark());
  // 1: a thin cross.
  paint(frames[1], {0, 0, kCell, kCell}, [&](double x, double y) -> std::optional<Tone> {
    const double dx = std::abs(x - kCentre), dy = std::abs(y - kCentre);
    if (std::min(dx, dy) < 0.6 && std::max(dx, dy) < 5.5) return mix(ball_base(), ball_dark(), 0.2);
    if (std::hypot(dx, dy) < 1.6) return ball_base();
    return std::nullopt;
  });
  // 2 to 10: four blades that grow and turn; 11 to 13: they broaden and close into the ball.
  for (int f = 2; f <= 13; ++f) {
    const double grow = std::min(1.0, (f - 2) / 8.0);
    const double close = f <= 10 ? 0 : (f - 10) / 3.0;
    const double radius = 4.5 + (kBallRadius - 4.5) * std::sqrt(grow);
    const double turn = 0.5 * f;  // about 30 degrees a frame
    const double spread = 0.22 + 0.06 * grow + 0.3 * close;
    const double core = 0.25 + 0.75 * close * close;
    draw_blades(frames[static_cast<std::size_t>(f)], radius, turn, spread, core);
  }
  // 14: the whole ball, exactly as the block will then be painted over it.
  for (int y = 0; y < kBlock; ++y)
    for (int x = 0; x < kBlock; ++x) {
      frames[14].set(x + 1, y + 1, block.at(x, y));
      if (block.at(x, y) != palette::kWhite) frames[14].add_cover(x + 1, y + 1, 1);
    }
  for (Canvas& f : frames) finish_frame(f);
  return stack(frames);
}

Canvas make_vanish_strip() {
  std::array<Canvas, kFrames> frames = {new_frame(), new_frame(), new_frame(), new_frame(), new_frame(),
                                        new_frame(), new_frame(), new_frame(), new_frame(), new_frame(),
                                        new_frame(), new_frame(), new_frame(), new_frame(), new_frame()};
  // 0 to 7: the ball tilts, squashes and shrinks to a speck.
  struct Squash {
    double tilt_degrees, sx, sy, size;
  };
  constexpr std::array<Squash, 8> kSteps = {{{14, 1.0, 0.93, 1.0},
                                             {26, 1.05, 0.8, 0.98},
                                             {34, 1.12, 0.62, 0.93},
                                             {30, 1.16, 0.45, 0.82},
                                             {20, 1.05, 0.5, 0.62},
                                             {10, 0.9, 0.62, 0.42},
                                             {4, 0.8, 0.75, 0.24},
                                             {0, 1.0, 1.0, 0.12}}};
  for (std::size_t f = 0; f < kSteps.size(); ++f) {
    const Squash& s = kSteps[f];
    draw_ball(frames[f], kCentre, kCentre, kBallRadius * s.size, ball_base(), ball_dark(), s.sx, s.sy,
              s.tilt_degrees * std::numbers::pi / 180);
  }
  // 8 to 14: a blue ball grows from a speck until it nearly fills the cell.
  constexpr std::array<double, 7> kBlue = {1.2, 2.4, 3.7, 5.0, 6.2, 7.3, 8.2};
  for (std::size_t i = 0; i < kBlue.size(); ++i)
    draw_ball(frames[8 + i], kCentre, kCentre, kBlue[i], palette::kBallBlue, palette::kBlueShadow);
  for (Canvas& f : frames) finish_frame(f);
  return stack(frames);
}
