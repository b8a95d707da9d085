// Scaling and pen mapping between the 240x320 image and a window or canvas.
#include "platform/common/image_placement.h"

#include <algorithm>
#include <cmath>

namespace image_placement {

namespace {

// Room left for the window manager's frame and title bar, so the window fits
// comfortably rather than touching the screen's edges.
constexpr int FrameAllowanceX = 32;
constexpr int FrameAllowanceY = 64;

int FitScale(int width, int height) {
  return std::max(1, std::min(width / ImageWidth, height / ImageHeight));
}

// Division that rounds toward minus infinity, so points left of or above the
// image land outside it before clamping.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

int ScaleForScreen(int usableWidth, int usableHeight) {
  return FitScale(usableWidth - FrameAllowanceX, usableHeight - FrameAllowanceY);
}

Placement PlaceImage(int areaWidth, int areaHeight) {
  const int scale = FitScale(areaWidth, areaHeight);
  return {(areaWidth - ImageWidth * scale) / 2, (areaHeight - ImageHeight * scale) / 2, scale};
}

ImagePoint ImagePointAt(int x, int y, int areaWidth, int areaHeight) {
  const Placement place = PlaceImage(areaWidth, areaHeight);
  return {std::clamp(FloorDiv(x - place.x, place.scale), 0, ImageWidth - 1),
          std::clamp(FloorDiv(y - place.y, place.scale), 0, ImageHeight - 1)};
}

ImagePoint ImagePointAtFraction(float x, float y, int areaWidth, int areaHeight) {
  const auto toArea = [](float fraction, int size) {
    return static_cast<int>(std::floor(fraction * static_cast<float>(size)));
  };
  return ImagePointAt(toArea(x, areaWidth), toArea(y, areaHeight), areaWidth, areaHeight);
}

}  // namespace image_placement
