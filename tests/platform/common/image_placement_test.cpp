// The whole-number scale of the image on a larger surface and the way pen
// positions map back to image pixels, clamped to the image.
#include <gtest/gtest.h>

#include "platform/common/image_placement.h"

namespace {

using image_placement::ImagePointAt;
using image_placement::ImagePointAtFraction;
using image_placement::PlaceImage;
using image_placement::ScaleForScreen;

TEST(ImagePlacement, ScaleIsTheLargestWholeFactorThatFitsWithRoomForTheFrame) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {
      {1280, 1024, 3},  // Xvfb's default screen
      {1920, 1040, 3},  // full HD less a panel: 4 x 320 = 1280 would not fit
      {1366, 728, 2},
      {800, 600, 1},
      {200, 150, 1},  // smaller than the image: never below 1
      {3840, 2100, 6},
      {1024, 704, 2},  // 2 x 320 + 64 = 704 fits exactly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForScreen(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(ImagePlacement, ImageIsCentredAtTheLargestFactorOfItsArea) {
  EXPECT_EQ(PlaceImage(720, 960).scale, 3);
  EXPECT_EQ(PlaceImage(720, 960).x, 0);
  const auto place = PlaceImage(730, 970);
  EXPECT_EQ(place.scale, 3);
  EXPECT_EQ(place.x, 5);
  EXPECT_EQ(place.y, 5);
  EXPECT_EQ(PlaceImage(100, 100).scale, 1);
}

TEST(ImagePlacement, WindowPointsMapToImagePixelsClampedToTheImage) {
  struct Case {
    int x, y, areaWidth, areaHeight, imageX, imageY;
  };
  const Case cases[] = {
      {0, 0, 720, 960, 0, 0},       {2, 2, 720, 960, 0, 0},         {3, 5, 720, 960, 1, 1},
      {719, 959, 720, 960, 239, 319}, {360, 480, 720, 960, 120, 160}, {-10, -1, 720, 960, 0, 0},
      {800, 1000, 720, 960, 239, 319}, {5, 5, 730, 970, 0, 0},        {4, 8, 730, 970, 0, 1},
      {239, 319, 240, 320, 239, 319},
  };
  for (const Case& c : cases) {
    const auto point = ImagePointAt(c.x, c.y, c.areaWidth, c.areaHeight);
    EXPECT_EQ(point.x, c.imageX) << c.x << "," << c.y << " in " << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(point.y, c.imageY) << c.x << "," << c.y << " in " << c.areaWidth << "x" << c.areaHeight;
  }
}

TEST(ImagePlacement, TouchFractionsMapToImagePixels) {
  auto point = ImagePointAtFraction(0.5f, 0.5f, 720, 960);
  EXPECT_EQ(point.x, 120);
  EXPECT_EQ(point.y, 160);
  point = ImagePointAtFraction(1.0f, 1.0f, 720, 960);  // the far edge is still the last pixel
  EXPECT_EQ(point.x, 239);
  EXPECT_EQ(point.y, 319);
  point = ImagePointAtFraction(0.0f, 0.0f, 720, 960);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);
}

}  // namespace
