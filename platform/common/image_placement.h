// Where the 240x320 image sits in a window or on a page: the whole-number scale
// that keeps its pixels crisp, the window's place on a monitor, and the way
// back from a point to an image pixel. Every backend that shows the image on a
// larger surface sizes, places and maps it this way.
#pragma once

#include <optional>

namespace image_placement {

inline constexpr int ImageWidth = 240;
inline constexpr int ImageHeight = 320;

// The one fit rule of every desktop window: the largest whole factor at which
// the picture, with the window's frame around it, fits a monitor's work area,
// never less than 1. All sizes are in the same pixels (the monitor's own).
int FitFactor(int workWidth, int workHeight, int frameWidth, int frameHeight);

// A rectangle as {left, top, right, bottom}, right and bottom outside.
struct Area {
  int left, top, right, bottom;
};

// Where a window of the given outer size goes when it is fitted again: from
// where it was (its top-left corner), moved just far enough to lie within the
// work area (its top-left inside when it is larger than the area), so a window
// the player dropped stays near where they dropped it.
Area PlaceNear(const Area& was, int outerWidth, int outerHeight, const Area& work);

// The image's place in an area of that size: scaled by the largest whole factor
// that fits (at least 1) and centred.
struct Placement {
  int x, y, scale;
};
Placement PlaceImage(int areaWidth, int areaHeight);

// The image pixel under a point of an area of that size, clamped to the image.
struct ImagePoint {
  int x, y;
};
ImagePoint ImagePointAt(int x, int y, int areaWidth, int areaHeight);

// The image pixel under a point, or none when the point is off the picture:
// in the margin of an area larger than the picture, or outside the area.
std::optional<ImagePoint> PicturePixelAt(int x, int y, int areaWidth, int areaHeight);

// The same for a touch given as fractions (0 to 1) of the area; the far edge
// (exactly 1) is still the area's last pixel.
std::optional<ImagePoint> PicturePixelAtFraction(float x, float y, int areaWidth, int areaHeight);

}  // namespace image_placement
