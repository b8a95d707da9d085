// Which pen-downs and pen-ups reach the game on a surface larger than the picture.
#include "platform/common/pen_press.h"

namespace pen_press {

using image_placement::ImagePoint;

std::optional<ImagePoint> Down(PenPress& press, std::optional<ImagePoint> at) {
  // A second down before an up (a lost release) starts the press afresh: the
  // game keeps what it held until the up that comes.
  press.onPicture = at.has_value();
  if (at) press.start = *at;
  return at;
}

std::optional<ImagePoint> Up(PenPress& press, std::optional<ImagePoint> at) {
  if (!press.onPicture) return std::nullopt;
  press.onPicture = false;
  return at ? *at : press.start;
}

}  // namespace pen_press
