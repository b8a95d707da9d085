// The pen in the unit the picture is placed in. SDL gives mouse positions in
// the window's points, while the picture is drawn in its pixels; on a
// high-density window (two pixels a point, or one and a half) the two differ,
// and a tap must be turned into pixels before it is set against the picture.
// Where they are the same (X11) a point is its pixel and nothing changes.
#pragma once

#include <optional>

#include "platform/common/image_placement.h"

namespace sdl {

struct Size {
  int width, height;
};

// The pixel at the centre of a point along one axis of a window that is
// `points` points and `pixels` pixels long; the point itself when either is
// not positive. Points before the window's start give pixels before it too.
int PixelOfPoint(int point, int points, int pixels);

// The picture pixel under a point of the window (in points), the picture being
// placed in the window's pixels; none in a margin or outside the window.
std::optional<image_placement::ImagePoint> PictureUnderPoint(int x, int y, Size points, Size pixels);

}  // namespace sdl
