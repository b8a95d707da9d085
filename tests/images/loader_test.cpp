// The loaders over the fixture resource table (tests/fixtures/resources).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "images/image.h"
#include "platform/platform.h"

namespace {

// The fixture script's ids.
constexpr WORD TinyPlain = 136, SpritePlain = 137, PanelPacked = 138, OtherPacked = 139, TinyPacked = 140;
// The first two ids name damaged resources, while 999 stands for one that does not exist.
constexpr WORD BrokenStream = 150, ShortPlain = 151, Missing = 999;

const HINSTANCE Instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});

// Rows are stored bottom first, four bytes to a pixel: in the 3 by 2 picture, (0, 1) lies at byte
// 4 * (1 * 3 + 0) = 12. Nothing is range-checked, so the image must be loaded and the position
// inside it.
std::vector<std::uint8_t> PixelAt(const Image& image, int x, int rowFromBottom) {
  const std::uint8_t* at = image.pixels + 4 * (rowFromBottom * image.width + x);
  return {at, at + 4};
}

// After the first byte come blue, green and red, which is why Red ends in 255.
const std::vector<std::uint8_t> Red = {0, 0, 0, 255}, White = {0, 255, 255, 255};

TEST(LoadPlainImage, PointsIntoTheResourceItself) {
  Image tiny{};
  EXPECT_EQ(LoadPlainImage(Instance, TinyPlain, tiny), 1);
  EXPECT_EQ(tiny.width, 3);
  EXPECT_EQ(tiny.height, 2);
  const auto* resource = reinterpret_cast<const BYTE*>(
      LoadResource(Instance, FindResourceW(Instance, MAKEINTRESOURCEW(TinyPlain), L"DBB")));
  // The 8 bytes skipped are the width and height. Equal pointers prove that no copy is made, so
  // the picture lives in the resource's own memory.
  EXPECT_EQ(tiny.pixels, resource + 8);
  EXPECT_EQ(PixelAt(tiny, 0, 0), Red);    // stored bottom row first
  EXPECT_EQ(PixelAt(tiny, 0, 1), White);  // the top-left pixel of the picture
}

TEST(LoadPlainImage, ArtWithoutCoverBecomesTransparentWhite) {
  Image sprite{};
  LoadPlainImage(Instance, SpritePlain, sprite);
  // PixelAt multiplies by the width, so a wrong one would make it read elsewhere.
  ASSERT_EQ(sprite.width, 4);
  EXPECT_EQ(PixelAt(sprite, 0, 3), White);  // drawn fully transparent at the top left
  EXPECT_EQ(PixelAt(sprite, 1, 3), (std::vector<std::uint8_t>{0, 30, 0, 10}));
}

TEST(LoadPackedImage, UnpacksIntoTheSharedBuffer) {
  Image panel{};
  EXPECT_EQ(LoadPackedImage(Instance, PanelPacked, panel), 1);
  EXPECT_EQ(panel.width, 40);
  EXPECT_EQ(panel.height, 30);
  // The unpacked data begins with the same 8-byte header as a plain resource.
  EXPECT_EQ(panel.pixels, UnpackBuffer + 8);

  Image plain{}, packed{};
  LoadPlainImage(Instance, TinyPlain, plain);
  // Both pictures can be held at once because only the packed one uses the shared buffer.
  LoadPackedImage(Instance, TinyPacked, packed);
  // Six pixels of 4 bytes are the 24 bytes compared next; a smaller picture must not get that far.
  ASSERT_EQ(packed.width * packed.height, 6);
  EXPECT_EQ(std::memcmp(packed.pixels, plain.pixels, 24), 0);
}

// A packed image is good only until the next unpack, so it has to be drawn or copied before
// another is loaded.
TEST(LoadPackedImage, TheNextUnpackShowsThroughEarlierImages) {
  Image a{}, b{};
  LoadPackedImage(Instance, PanelPacked, a);
  LoadPackedImage(Instance, OtherPacked, b);
  EXPECT_EQ(a.width, 40);  // A keeps its own size...
  EXPECT_EQ(a.height, 30);
  EXPECT_EQ(a.pixels, b.pixels);  // ...but shows B's picture
  EXPECT_EQ(b.width, 16);
  EXPECT_EQ(PixelAt(b, 1, 11), (std::vector<std::uint8_t>{0, 128, 0, 16}));  // the gradient's top row
}

TEST(Loaders, LeaveAnEmptyImageForMissingOrBrokenResources) {
  struct Case {
    const char* name;
    int (*load)(HINSTANCE, WORD, Image&);
    WORD id;
  };
  const Case cases[] = {
      {"plain, missing", LoadPlainImage, Missing},
      {"packed, missing", LoadPackedImage, Missing},
      {"plain, fewer pixels than its header says", LoadPlainImage, ShortPlain},
      {"plain, but the resource is packed", LoadPlainImage, PanelPacked},
      {"packed, but the resource is plain", LoadPackedImage, TinyPlain},
      {"packed, a copy reading before the output", LoadPackedImage, BrokenStream},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image{};
    // Starts from a valid picture, so the zeros below show that the loader cleared the image, not
    // that it left it alone.
    LoadPlainImage(Instance, TinyPlain, image);
    // The result is 1 even on failure; a caller can tell only by the empty image.
    EXPECT_EQ(c.load(Instance, c.id, image), 1);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.pixels, nullptr);
  }
}

TEST(LoadPackedImage, ARefusedStreamLeavesTheBufferAsItWas) {
  Image panel{}, broken{};
  LoadPackedImage(Instance, PanelPacked, panel);
  // Copies the whole buffer, not just the panel's part, so a stray write anywhere in it would
  // show.
  const std::vector<std::uint8_t> before(UnpackBuffer, UnpackBuffer + sizeof UnpackBuffer);
  LoadPackedImage(Instance, BrokenStream, broken);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), UnpackBuffer));
}

}  // namespace
