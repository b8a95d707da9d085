// Changed rows and their widening for the renderer's texture (texture_rows.h).
#include "platform/sdl/texture_rows.h"

#include <cstring>

#include "platform/common/game_display.h"
#include "platform/common/image_placement.h"

namespace sdl {

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

constexpr std::size_t RowBytes = ImageWidth * sizeof(std::uint16_t);

bool RowDiffers(const std::uint16_t* frame, const std::uint16_t* previous, int row) {
  return std::memcmp(frame + row * ImageWidth, previous + row * ImageWidth, RowBytes) != 0;
}

std::uint32_t Opaque8888(std::uint16_t value) {
  return 0xFF000000u | std::uint32_t{game_display::Widen(value >> 11, 5)} << 16 |
         std::uint32_t{game_display::Widen((value >> 5) & 0x3F, 6)} << 8 | game_display::Widen(value & 0x1F, 5);
}

}  // namespace

RowSpan ChangedRows(const std::uint16_t* frame, const std::uint16_t* previous) {
  int first = 0;
  while (first < ImageHeight && !RowDiffers(frame, previous, first)) ++first;
  if (first == ImageHeight) return {0, 0};
  int end = ImageHeight;
  while (!RowDiffers(frame, previous, end - 1)) --end;
  return {first, end};
}

void WidenRows(const std::uint16_t* frame, RowSpan rows, std::uint8_t* target, int pitch) {
  for (int y = rows.first; y < rows.end; ++y) {
    const std::uint16_t* source = frame + y * ImageWidth;
    std::uint32_t pixels[ImageWidth];
    for (int x = 0; x < ImageWidth; ++x) pixels[x] = Opaque8888(source[x]);
    std::memcpy(target + static_cast<std::ptrdiff_t>(y - rows.first) * pitch, pixels, sizeof pixels);
  }
}

}  // namespace sdl
