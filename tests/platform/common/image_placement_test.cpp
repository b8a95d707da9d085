// The whole-number scale of the image on a monitor and on a larger surface,
// the window's place when it is fitted again, and the way pen positions map
// back to image pixels: on the picture, or off it in a margin.
#include <gtest/gtest.h>

#include "platform/common/image_placement.h"
#include "platform/common/pen_press.h"
#include "tests/platform/common/fit_cases.h"

namespace {

using image_placement::Area;
using image_placement::FitFactor;
using image_placement::ImagePointAt;
using image_placement::PicturePixelAt;
using image_placement::PicturePixelAtFraction;
using image_placement::PlaceImage;

TEST(ImagePlacement, TheFactorIsTheLargestWhoseFramedWindowFitsTheWorkArea) {
  for (const fit_cases::Case& c : fit_cases::Cases) {
    EXPECT_EQ(FitFactor(c.workWidth, c.workHeight, c.frameWidth, c.frameHeight), c.factor)
        << c.workWidth << "x" << c.workHeight << " at " << c.dpi << " dpi";
  }
}

TEST(ImagePlacement, AWindowFittedAgainStaysNearWhereItWasDroppedWithinTheWorkArea) {
  struct Case {
    Area was;
    int width, height;
    Area work, placed;
  };
  const Area second{1280, 0, 2646, 728};  // a laptop's screen right of the main one
  const Case cases[] = {
      {{100, 50, 826, 1039}, 726, 989, {0, 0, 1280, 1024}, {100, 35, 826, 1024}},  // moved up just enough
      {{1400, 100, 2126, 1089}, 486, 669, second, {1400, 59, 1886, 728}},           // smaller, on the laptop
      {{1300, 10, 1786, 679}, 486, 669, second, {1300, 10, 1786, 679}},             // already inside: stays
      {{2600, 700, 3086, 1369}, 486, 669, second, {2160, 59, 2646, 728}},           // off the far corner
      {{-500, -40, 226, 949}, 726, 989, {0, 0, 1280, 1024}, {0, 0, 726, 989}},      // off the near corner
      {{100, 100, 346, 449}, 246, 349, {0, 0, 200, 150}, {0, 0, 246, 349}},         // larger than the area
  };
  for (const Case& c : cases) {
    const Area placed = PlaceNear(c.was, c.width, c.height, c.work);
    EXPECT_EQ(placed.left, c.placed.left) << c.was.left << "," << c.was.top;
    EXPECT_EQ(placed.top, c.placed.top) << c.was.left << "," << c.was.top;
    EXPECT_EQ(placed.right, c.placed.right) << c.was.left << "," << c.was.top;
    EXPECT_EQ(placed.bottom, c.placed.bottom) << c.was.left << "," << c.was.top;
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

TEST(ImagePlacement, PointsInTheMarginOrOutsideAreOffThePicture) {
  struct Case {
    int x, y, areaWidth, areaHeight;
    bool on;
    int imageX, imageY;
  };
  // 1280x1024 shows the picture at 3, from (280, 32) to (1000, 992).
  const Case cases[] = {
      {280, 32, 1280, 1024, true, 0, 0},      {999, 991, 1280, 1024, true, 239, 319},
      {279, 500, 1280, 1024, false, 0, 0},    {1000, 500, 1280, 1024, false, 0, 0},
      {640, 31, 1280, 1024, false, 0, 0},     {640, 992, 1280, 1024, false, 0, 0},
      {100, 500, 1280, 1024, false, 0, 0},    {-1, 0, 720, 960, false, 0, 0},
      {720, 0, 720, 960, false, 0, 0},        {719, 959, 720, 960, true, 239, 319},
  };
  for (const Case& c : cases) {
    const auto point = PicturePixelAt(c.x, c.y, c.areaWidth, c.areaHeight);
    ASSERT_EQ(point.has_value(), c.on) << c.x << "," << c.y << " in " << c.areaWidth << "x" << c.areaHeight;
    if (!c.on) continue;
    EXPECT_EQ(point->x, c.imageX);
    EXPECT_EQ(point->y, c.imageY);
  }
}

TEST(ImagePlacement, TouchFractionsMapToPicturePixels) {
  auto point = PicturePixelAtFraction(0.5f, 0.5f, 720, 960);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x, 120);
  EXPECT_EQ(point->y, 160);
  point = PicturePixelAtFraction(1.0f, 1.0f, 720, 960);  // the far edge is still the last pixel
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x, 239);
  EXPECT_EQ(point->y, 319);
  point = PicturePixelAtFraction(0.0f, 0.0f, 720, 960);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x, 0);
  EXPECT_EQ(point->y, 0);
  EXPECT_FALSE(PicturePixelAtFraction(0.05f, 0.5f, 1280, 1024));  // the left margin
}

// Presses as the game hears them: a press that begins in the margin does not
// reach it at all; one that begins on the picture ends wherever it is lifted,
// where it went down if that is off the picture.
TEST(PenPress, OnlyPressesThatBeginOnThePictureReachTheGame) {
  using image_placement::ImagePoint;
  const std::optional<ImagePoint> margin;
  const std::optional<ImagePoint> board = ImagePoint{10, 20};
  const std::optional<ImagePoint> button = ImagePoint{100, 260};
  pen_press::PenPress press;

  EXPECT_FALSE(pen_press::Down(press, margin));
  EXPECT_FALSE(pen_press::Up(press, board));  // lifted on the picture: still not the game's
  EXPECT_FALSE(pen_press::Up(press, margin));

  ASSERT_TRUE(pen_press::Down(press, button));
  const auto up = pen_press::Up(press, margin);
  ASSERT_TRUE(up);  // the press ends for the game, where it began
  EXPECT_EQ(up->x, 100);
  EXPECT_EQ(up->y, 260);
  EXPECT_FALSE(pen_press::Up(press, board));  // one up per press

  ASSERT_TRUE(pen_press::Down(press, board));
  const auto there = pen_press::Up(press, button);
  ASSERT_TRUE(there);
  EXPECT_EQ(there->x, 100);

  ASSERT_TRUE(pen_press::Down(press, board));  // its up was lost...
  EXPECT_FALSE(pen_press::Down(press, margin));  // ...and the next press begins in the margin
  EXPECT_FALSE(pen_press::Up(press, board));
}

}  // namespace
