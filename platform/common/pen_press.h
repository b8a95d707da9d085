// The pen as the game hears it on a surface larger than the picture: which
// presses and releases reach the game, and at which picture pixel. Shared by
// the desktop backends, which keep one PenPress per window.
#pragma once

#include <optional>

#include "platform/common/image_placement.h"

namespace pen_press {

// A press that goes down off the picture (in the margin of a window larger
// than the picture) is no press of the game's: neither its down nor its up
// reaches it. A press that goes down on the picture ends with an up wherever
// the pen is lifted, since the game holds a pressed button until its up: that
// up comes at the pixel where the press went down, so a release in the margin
// or outside the window never lands on the edge of the picture as a new place.
// (The game's pen-up acts on the buttons it holds, never on its position.)
struct PenPress {
  bool onPicture = false;                 // the game has had this press's down
  image_placement::ImagePoint start{};  // where it went down
};

// The picture pixel for a pen-down, or none when the game is to hear nothing.
std::optional<image_placement::ImagePoint> Down(PenPress& press, std::optional<image_placement::ImagePoint> at);

// The picture pixel for the pen-up that ends a press, or none when the game
// had no down of it. A release on the picture comes where it is.
std::optional<image_placement::ImagePoint> Up(PenPress& press, std::optional<image_placement::ImagePoint> at);

}  // namespace pen_press
