// The whole-factor enlargement of the frame into a window's pixels: every
// image pixel becomes a crisp square, in pixels of 2, 3 or 4 bytes, at the
// given place of a target whose rows may be padded; nothing outside is touched.
// Scaling only the changed rows leaves the others as they were, unwritten.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/common/frame_scaler.h"
#include "platform/common/image_placement.h"

namespace {

using image_placement::ImageHeight;
using image_placement::ImageWidth;

// A colour table that makes each value recognisable: value + 0x10000.
const frame_scaler::ColourTable& Table() {
  static const auto table = [] {
    auto colours = std::make_unique<frame_scaler::ColourTable>();
    for (std::uint32_t v = 0; v < 65536; ++v) (*colours)[v] = v + 0x10000u;
    return colours;
  }();
  return *table;
}

std::uint32_t ReadPixel(const std::vector<std::uint8_t>& target, int pitch, int bytes, int x, int y) {
  std::uint32_t value = 0;
  std::memcpy(&value, target.data() + y * pitch + x * bytes, static_cast<std::size_t>(bytes));
  return value;
}

TEST(FrameScaler, EveryImagePixelBecomesASquareAtItsPlace) {
  std::vector<std::uint16_t> frame(ImageWidth * ImageHeight);
  for (int i = 0; i < ImageWidth * ImageHeight; ++i) frame[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 7);
  struct Case {
    int scale, bytes, left, top, padding;
  };
  for (const Case c : {Case{1, 4, 0, 0, 0}, Case{3, 4, 0, 0, 12}, Case{2, 2, 5, 3, 2}, Case{2, 3, 1, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", " << c.bytes << " bytes");
    const int width = ImageWidth * c.scale + c.left + 2;
    const int height = ImageHeight * c.scale + c.top + 2;
    const int pitch = width * c.bytes + c.padding;
    std::vector<std::uint8_t> target(static_cast<std::size_t>(pitch * height), 0xAB);
    frame_scaler::ScaleFrame(frame.data(), c.scale, Table(), target.data(), pitch, c.bytes, c.left, c.top);
    const std::uint32_t mask = c.bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * c.bytes)) - 1;
    const std::uint32_t untouched = 0xABABABABu & mask;
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int ix = (x - c.left) / c.scale;
        const int iy = (y - c.top) / c.scale;
        const bool inside = x >= c.left && y >= c.top && ix < ImageWidth && iy < ImageHeight;
        const std::uint32_t expected =
            inside ? (Table()[frame[static_cast<std::size_t>(iy * ImageWidth + ix)]] & mask) : untouched;
        if (ReadPixel(target, pitch, c.bytes, x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(FrameScaler, OnlyTheChangedRowsAreWrittenAndTheResultIsTheWholeScaledFrame) {
  constexpr int Scale = 3;
  constexpr int Bytes = 4;
  constexpr int Pitch = ImageWidth * Scale * Bytes;
  std::vector<std::uint16_t> shown(ImageWidth * ImageHeight);
  for (int i = 0; i < ImageWidth * ImageHeight; ++i) shown[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
  std::vector<std::uint8_t> target(static_cast<std::size_t>(Pitch * ImageHeight * Scale));
  frame_scaler::ScaleFrame(shown.data(), Scale, Table(), target.data(), Pitch, Bytes, 0, 0);

  // The first row, one pixel at the end of a middle row, and the last row change.
  std::vector<std::uint16_t> next = shown;
  next[5] = 0xBEEF;
  next[static_cast<std::size_t>(100 * ImageWidth + ImageWidth - 1)] = 0x1234;
  next[static_cast<std::size_t>((ImageHeight - 1) * ImageWidth)] = 0x4321;
  std::vector<std::uint8_t> expected(target.size());
  frame_scaler::ScaleFrame(next.data(), Scale, Table(), expected.data(), Pitch, Bytes, 0, 0);
  // A mark in an unchanged row's pixels shows whether the row was written again.
  const std::size_t unchanged = static_cast<std::size_t>(50 * Scale + 1) * Pitch + 8;
  target[unchanged] = 0x77;
  expected[unchanged] = 0x77;

  EXPECT_EQ(frame_scaler::ScaleChangedRows(next.data(), shown.data(), Scale, Table(), target.data(), Pitch, Bytes, 0, 0), 3);
  EXPECT_TRUE(target == expected);
  EXPECT_TRUE(shown == next);
  EXPECT_EQ(frame_scaler::ScaleChangedRows(next.data(), shown.data(), Scale, Table(), target.data(), Pitch, Bytes, 0, 0), 0);
}

}  // namespace
