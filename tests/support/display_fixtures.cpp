// Pictures and screens for the display tests.
#include "tests/support/display_fixtures.h"

#include "platform/headless/headless.h"

TestImage::TestImage(int width, int height, Rgb fill, BYTE firstByte)
    : width_(width), height_(height), bytes_(static_cast<std::size_t>(width * height * 4)) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Set(x, y, fill, firstByte);
  }
}

void TestImage::Set(int x, int y, Rgb colour, BYTE firstByte) {
  const std::size_t at = static_cast<std::size_t>(((height_ - 1 - y) * width_ + x) * 4);
  bytes_[at] = firstByte;
  bytes_[at + 1] = colour.b;
  bytes_[at + 2] = colour.g;
  bytes_[at + 3] = colour.r;
}

std::uint16_t Pixel565(Rgb c) {
  return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

std::uint16_t PixelAt(const BYTE* buffer, int x, int y) {
  const BYTE* at = buffer + y * 480 + x * 2;
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::unique_ptr<Screen> OpenTestScreen(Rgb background) {
  headless::Reset();
  auto screen = std::make_unique<Screen>(nullptr);
  screen->CheckDisplay();
  screen->OpenDisplay(nullptr);
  const TestImage fill(ScreenWidth, ScreenHeight, background);
  screen->DrawImage(0, 0, fill.pixels(), ScreenWidth, ScreenHeight);
  return screen;
}
