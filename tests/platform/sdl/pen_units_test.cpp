// The pen set against the picture in one unit: a window's points turned into
// the pixels the picture is placed in, so a tap on a high-density window (two
// pixels a point, one and a half) lands on the picture pixel under it, and on
// an ordinary window (a point is a pixel) nothing changes.
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/pen_units.h"

namespace {

using image_placement::ImagePoint;
using sdl::Size;

struct Case {
  const char* what;
  Size points, pixels;
  int x, y;                           // the tap, in points
  std::optional<ImagePoint> picture;  // what it lands on
};

const Case cases[] = {
    {"one pixel a point: the point is its pixel", {480, 640}, {480, 640}, 10, 10, ImagePoint{5, 5}},
    {"one pixel a point, the last pixel", {480, 640}, {480, 640}, 479, 639, ImagePoint{239, 319}},
    {"two pixels a point", {480, 640}, {960, 1280}, 10, 10, ImagePoint{5, 5}},
    {"two pixels a point, the last point", {480, 640}, {960, 1280}, 479, 639, ImagePoint{239, 319}},
    {"one and a half pixels a point", {480, 640}, {720, 960}, 10, 11, ImagePoint{5, 5}},
    {"one and a half pixels a point, the last point", {480, 640}, {720, 960}, 479, 639, ImagePoint{239, 319}},
    // Maximised at 1280x800 points, 2560x1600 pixels: in pixels the picture is
    // at factor 5 with a 680-pixel (340-point) margin; in points it would be
    // at factor 2 with a 400-point margin, a different picture pixel for every tap.
    {"high density, maximised: the last point of the left margin", {1280, 800}, {2560, 1600}, 339, 0, std::nullopt},
    {"high density, maximised: the picture's first column", {1280, 800}, {2560, 1600}, 340, 0, ImagePoint{0, 0}},
    {"high density, maximised: the middle", {1280, 800}, {2560, 1600}, 640, 400, ImagePoint{120, 160}},
    {"high density, maximised: the picture's last column", {1280, 800}, {2560, 1600}, 939, 799, ImagePoint{239, 319}},
    {"high density, maximised: the right margin", {1280, 800}, {2560, 1600}, 940, 400, std::nullopt},
    {"left of the window", {480, 640}, {960, 1280}, -1, 10, std::nullopt},
    {"below the window", {480, 640}, {960, 1280}, 10, 640, std::nullopt},
};

TEST(PenUnits, ATapLandsOnThePicturePixelUnderIt) {
  for (const Case& c : cases) {
    const auto seen = sdl::PictureUnderPoint(c.x, c.y, c.points, c.pixels);
    ASSERT_EQ(seen.has_value(), c.picture.has_value()) << c.what;
    if (seen) {
      EXPECT_EQ(seen->x, c.picture->x) << c.what;
      EXPECT_EQ(seen->y, c.picture->y) << c.what;
    }
  }
}

// The pixel at a point's centre; negative points stay outside; a size that
// is not known leaves the point as it is.
TEST(PenUnits, APointIsThePixelAtItsCentre) {
  struct Axis {
    int point, points, pixels, pixel;
  };
  const Axis axes[] = {{0, 100, 100, 0},   {99, 100, 100, 99},   {0, 100, 200, 1},  {99, 100, 200, 199},
                       {1, 100, 150, 2},   {2, 100, 150, 3},     {-1, 100, 200, -1}, {-1, 100, 100, -1},
                       {50, 200, 100, 25}, {7, 0, 100, 7},       {7, 100, 0, 7}};
  for (const Axis& a : axes) {
    EXPECT_EQ(sdl::PixelOfPoint(a.point, a.points, a.pixels), a.pixel)
        << a.point << " of " << a.points << " points, " << a.pixels << " pixels";
  }
}

}  // namespace
