// The whole-factor enlargement of the frame into a window's pixels. Each image
// row is converted once, widened, and the finished window row copied down the
// other scale - 1 rows: at scale 3 a present touches each source pixel once.
// A row that has not changed since the target last got it need not be written.
#include "platform/common/frame_scaler.h"

#include <cstring>

#include "platform/common/image_placement.h"

namespace frame_scaler {

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

template <typename Pixel>
void WidenRow(const std::uint16_t* source, int scale, const ColourTable& colours, std::uint8_t* row) {
  Pixel* out = reinterpret_cast<Pixel*>(row);
  for (int x = 0; x < ImageWidth; ++x) {
    const Pixel colour = static_cast<Pixel>(colours[source[x]]);
    for (int copy = 0; copy < scale; ++copy) *out++ = colour;
  }
}

// Three-byte pixels have no integer type; write their bytes in memory order.
void WidenRow24(const std::uint16_t* source, int scale, const ColourTable& colours, std::uint8_t* row) {
  for (int x = 0; x < ImageWidth; ++x) {
    const std::uint32_t colour = colours[source[x]];
    for (int copy = 0; copy < scale; ++copy) {
      std::memcpy(row, &colour, 3);  // the low three bytes on a little-endian machine
      row += 3;
    }
  }
}

// One image row at its place: widened once, then copied down scale - 1 times.
void ScaleRow(const std::uint16_t* source, int y, int scale, const ColourTable& colours, std::uint8_t* target,
              int pitch, int bytesPerPixel, int left, int top) {
  const int rowBytes = ImageWidth * scale * bytesPerPixel;
  std::uint8_t* first = target + static_cast<std::ptrdiff_t>(top + y * scale) * pitch + left * bytesPerPixel;
  switch (bytesPerPixel) {
    case 4:
      WidenRow<std::uint32_t>(source, scale, colours, first);
      break;
    case 2:
      WidenRow<std::uint16_t>(source, scale, colours, first);
      break;
    default:
      WidenRow24(source, scale, colours, first);
      break;
  }
  for (int copy = 1; copy < scale; ++copy) std::memcpy(first + copy * pitch, first, static_cast<std::size_t>(rowBytes));
}

}  // namespace

void ScaleFrame(const std::uint16_t* frame, int scale, const ColourTable& colours, std::uint8_t* target, int pitch,
                int bytesPerPixel, int left, int top) {
  for (int y = 0; y < ImageHeight; ++y) {
    ScaleRow(frame + y * ImageWidth, y, scale, colours, target, pitch, bytesPerPixel, left, top);
  }
}

int ScaleChangedRows(const std::uint16_t* frame, std::uint16_t* shown, int scale, const ColourTable& colours,
                     std::uint8_t* target, int pitch, int bytesPerPixel, int left, int top) {
  constexpr std::size_t RowBytes = ImageWidth * sizeof(std::uint16_t);
  int written = 0;
  for (int y = 0; y < ImageHeight; ++y) {
    const std::uint16_t* source = frame + y * ImageWidth;
    std::uint16_t* was = shown + y * ImageWidth;
    if (std::memcmp(source, was, RowBytes) == 0) continue;
    ScaleRow(source, y, scale, colours, target, pitch, bytesPerPixel, left, top);
    std::memcpy(was, source, RowBytes);
    ++written;
  }
  return written;
}

}  // namespace frame_scaler
