// Points to pixels for the pen (pen_units.h).
#include "platform/sdl/pen_units.h"

namespace sdl {

namespace {

// Rounds toward minus infinity, so a point left of the window stays left of it.
long long FloorDiv(long long value, long long divisor) {
  const long long quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

int PixelOfPoint(int point, int points, int pixels) {
  if (points <= 0 || pixels <= 0) return point;
  // The point's centre, (point + 1/2) * pixels / points, in whole numbers.
  return static_cast<int>(FloorDiv((2LL * point + 1) * pixels, 2LL * points));
}

std::optional<image_placement::ImagePoint> PictureUnderPoint(int x, int y, Size points, Size pixels) {
  return image_placement::PicturePixelAt(PixelOfPoint(x, points.width, pixels.width),
                                         PixelOfPoint(y, points.height, pixels.height), pixels.width, pixels.height);
}

}  // namespace sdl
