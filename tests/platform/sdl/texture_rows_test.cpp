// The renderer's texture is sent only the rows that changed, and each 5-6-5
// value becomes exactly the colour the framebuffer path shows for it (SDL's
// own mapping of the widened channels), whatever the rows' pitch.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"
#include "platform/sdl/texture_rows.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

std::vector<std::uint16_t> Frame(std::uint16_t fill) { return std::vector<std::uint16_t>(ImageWidth * ImageHeight, fill); }

TEST(TextureRows, TheChangedSpanRunsFromTheFirstChangedRowToTheLast) {
  struct Case {
    const char* what;
    std::vector<int> changed;  // rows with one pixel changed
    int first, end;
  };
  const Case cases[] = {
      {"nothing changed: no rows", {}, 0, 0},
      {"the top row", {0}, 0, 1},
      {"the bottom row, at its last pixel", {319}, 319, 320},
      {"two rows apart: the rows between go too", {40, 200}, 40, 201},
      {"the first and the last", {0, 319}, 0, 320},
  };
  const auto before = Frame(0x1234);
  for (const Case& c : cases) {
    auto after = before;
    for (int row : c.changed) after.data()[row * ImageWidth + (row == 319 ? ImageWidth - 1 : 7)] ^= 1;
    const sdl::RowSpan span = sdl::ChangedRows(after.data(), before.data());
    EXPECT_EQ(span.first, c.first) << c.what;
    EXPECT_EQ(span.end, c.end) << c.what;
  }
}

TEST(TextureRows, EveryValueWidensToTheFramebufferPathsColour) {
  // Every one of the 65536 values, once each, then a few rows of repeats.
  std::vector<std::uint16_t> frame(ImageWidth * ImageHeight);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint16_t>(i);
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(format, nullptr) << SDL_GetError();

  // Rows padded past their 960 bytes, as a texture's may be: the padding stays.
  constexpr int pitch = ImageWidth * 4 + 12;
  constexpr std::uint8_t untouched = 0xA5;
  std::vector<std::uint8_t> target(static_cast<std::size_t>(pitch) * ImageHeight, untouched);
  sdl::WidenRows(frame.data(), {0, ImageHeight}, target.data(), pitch);
  int wrong = 0;
  for (int y = 0; y < ImageHeight; ++y) {
    for (int x = 0; x < ImageWidth; ++x) {
      const unsigned value = frame.data()[y * ImageWidth + x];
      const std::uint32_t expected =
          SDL_MapRGB(format, game_display::Widen(value >> 11, 5), game_display::Widen((value >> 5) & 0x3F, 6),
                     game_display::Widen(value & 0x1F, 5));
      std::uint32_t seen = 0;
      std::memcpy(&seen, target.data() + y * pitch + x * 4, 4);
      if (seen != expected && ++wrong <= 5) ADD_FAILURE() << "value " << value << ": " << seen << " not " << expected;
    }
    for (int pad = ImageWidth * 4; pad < pitch; ++pad) ASSERT_EQ(target.data()[y * pitch + pad], untouched) << "row " << y;
  }
  EXPECT_EQ(wrong, 0);
  SDL_FreeFormat(format);
}

TEST(TextureRows, ASpanIsWrittenFromTheTargetsFirstRow) {
  auto frame = Frame(0x0000);
  for (int x = 0; x < ImageWidth; ++x) frame.data()[100 * ImageWidth + x] = 0xFFFF;  // row 100 white
  constexpr int pitch = ImageWidth * 4;
  std::vector<std::uint8_t> target(pitch * 2, 0);
  sdl::WidenRows(frame.data(), {100, 102}, target.data(), pitch);
  std::uint32_t first = 0, second = 0;
  std::memcpy(&first, target.data(), 4);
  std::memcpy(&second, target.data() + pitch, 4);
  EXPECT_EQ(first, 0xFFFFFFFFu) << "row 100, white and opaque";
  EXPECT_EQ(second, 0xFF000000u) << "row 101, black and opaque";
}

}  // namespace
