// The Game API's display calls over one frame, shared by the desktop, browser
// and Windows backends; each shows the finished frame in its own way.
#include "platform/common/game_display.h"

#include <array>

#include "platform/common/image_placement.h"
#include "platform/platform.h"

namespace game_display {

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

constexpr LONG PixelBytes = 2;
constexpr LONG RowBytes = ImageWidth * PixelBytes;
constexpr std::uint16_t White = 0xFFFF;

bool displayOpen = false;
bool frameBegun = false;
std::uint64_t framesShown = 0;
// The frame is white until drawn on. It is whitened on first use rather than
// given white as its initial value: that value would be 150 KB of data in the
// program file (the page's module among them), copied in at every start.
std::array<std::uint16_t, ImageWidth * ImageHeight> frameStore{};
bool whitened = false;

std::uint16_t* FramePixels() {
  if (!whitened) {
    frameStore.fill(White);
    whitened = true;
  }
  return frameStore.data();
}

}  // namespace

const std::uint16_t* Frame() { return FramePixels(); }

bool IsOpen() { return displayOpen; }

std::uint64_t FramesShown() { return framesShown; }

void Reset() {
  displayOpen = false;
  frameBegun = false;
  frameStore.fill(White);
  whitened = true;
}

}  // namespace game_display

GXDisplayProperties GXGetDisplayProperties() {
  return {game_display::ImageWidth, game_display::ImageHeight, game_display::PixelBytes, game_display::RowBytes, 16,
          kfDirect565};
}

int GXOpenDisplay(HWND, DWORD) {
  game_display::displayOpen = true;
  game_display::Opened();
  return 1;
}

int GXCloseDisplay() {
  if (!game_display::displayOpen) return 0;
  game_display::displayOpen = false;
  return 1;
}

void* GXBeginDraw() {
  if (!game_display::displayOpen) return nullptr;
  game_display::frameBegun = true;
  return game_display::FramePixels();
}

int GXEndDraw() {
  if (!game_display::frameBegun) return 0;
  game_display::frameBegun = false;
  if (!game_display::Present(game_display::FramePixels())) return 0;
  ++game_display::framesShown;
  return 1;
}
