// Scaling, placing and pen mapping between the 240x320 image and a window or canvas.
#include "platform/common/image_placement.h"

#include <algorithm>
#include <cmath>

namespace image_placement {

namespace {

int LargestFactor(int width, int height) {
  return std::max(1, std::min(width / ImageWidth, height / ImageHeight));
}

// Division that rounds toward minus infinity, so points left of or above the
// image land outside it.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Moves a span's start just far enough for [start, start + size) to lie in
// [low, high); a span longer than the range starts at its low end.
int KeepWithin(int start, int size, int low, int high) { return std::max(low, std::min(start, high - size)); }

ImagePoint Unclamped(int x, int y, const Placement& place) {
  return {FloorDiv(x - place.x, place.scale), FloorDiv(y - place.y, place.scale)};
}

bool OnPicture(const ImagePoint& point) {
  return point.x >= 0 && point.x < ImageWidth && point.y >= 0 && point.y < ImageHeight;
}

}  // namespace

int FitFactor(int workWidth, int workHeight, int frameWidth, int frameHeight) {
  return LargestFactor(workWidth - frameWidth, workHeight - frameHeight);
}

Area PlaceNear(const Area& was, int outerWidth, int outerHeight, const Area& work) {
  const int left = KeepWithin(was.left, outerWidth, work.left, work.right);
  const int top = KeepWithin(was.top, outerHeight, work.top, work.bottom);
  return {left, top, left + outerWidth, top + outerHeight};
}

Placement PlaceImage(int areaWidth, int areaHeight) {
  const int scale = LargestFactor(areaWidth, areaHeight);
  return {(areaWidth - ImageWidth * scale) / 2, (areaHeight - ImageHeight * scale) / 2, scale};
}

ImagePoint ImagePointAt(int x, int y, int areaWidth, int areaHeight) {
  const ImagePoint point = Unclamped(x, y, PlaceImage(areaWidth, areaHeight));
  return {std::clamp(point.x, 0, ImageWidth - 1), std::clamp(point.y, 0, ImageHeight - 1)};
}

std::optional<ImagePoint> PicturePixelAt(int x, int y, int areaWidth, int areaHeight) {
  if (x < 0 || y < 0 || x >= areaWidth || y >= areaHeight) return std::nullopt;
  const ImagePoint point = Unclamped(x, y, PlaceImage(areaWidth, areaHeight));
  if (!OnPicture(point)) return std::nullopt;
  return point;
}

std::optional<ImagePoint> PicturePixelAtFraction(float x, float y, int areaWidth, int areaHeight) {
  const auto toArea = [](float fraction, int size) {
    const int pixel = static_cast<int>(std::floor(fraction * static_cast<float>(size)));
    return pixel == size && fraction <= 1.0f ? size - 1 : pixel;
  };
  return PicturePixelAt(toArea(x, areaWidth), toArea(y, areaHeight), areaWidth, areaHeight);
}

}  // namespace image_placement
