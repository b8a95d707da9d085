// Where the 240x320 image sits in a window or on a page: the whole-number scale
// that keeps its pixels crisp, and the way back from a point to an image pixel.
// Every backend that shows the image on a larger surface places it this way.
#pragma once

namespace image_placement {

inline constexpr int ImageWidth = 240;
inline constexpr int ImageHeight = 320;

// The largest whole factor at which the image and the window's frame fit in a
// usable screen area of that size, never less than 1.
int ScaleForScreen(int usableWidth, int usableHeight);

// The image's place in an area of that size: scaled by the largest whole factor
// that fits (at least 1) and centred.
struct Placement {
  int x, y, scale;
};
Placement PlaceImage(int areaWidth, int areaHeight);

// The image pixel under a point of an area of that size, clamped to the image,
// so a pen that leaves the window still lands on an edge pixel.
struct ImagePoint {
  int x, y;
};
ImagePoint ImagePointAt(int x, int y, int areaWidth, int areaHeight);

// The image pixel under a touch given as fractions (0 to 1) of the area.
ImagePoint ImagePointAtFraction(float x, float y, int areaWidth, int areaHeight);

}  // namespace image_placement
