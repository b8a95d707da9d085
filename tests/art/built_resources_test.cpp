// The program's built image resources: exactly the catalogue's ids, each in
// its form (plain images exactly their pixels, packed ones valid streams that
// unpack to exactly their pixels), and the icon group with its two sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <span>
#include <vector>

#include "images/image.h"
#include "images/unpack.h"
#include "platform/common/resource_table.h"
#include "platform/platform.h"
#include "tools/artkit/art_catalogue.h"
#include "tools/artkit/built_art.h"
#include "tools/packer/packer.h"

namespace {

std::size_t PlainSize(const ArtEntry& e) {
  return PlainHeaderSize + 4 * static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
}

std::span<const std::uint8_t> ResourceBytes(const ArtEntry& e) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(e.id), L"DBB");
  if (found == nullptr) return {};
  return {reinterpret_cast<const std::uint8_t*>(LoadResource(nullptr, found)), SizeofResource(nullptr, found)};
}

// Byte 0 of every stored pixel is unused and always 0.
bool UnusedBytesAreZero(const std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (pixels[4 * i] != 0) return false;
  return true;
}

TEST(BuiltImages, TheTableHoldsExactlyTheCatalogueIds) {
  std::vector<WORD> held;
  for (const ResourceEntry& entry : ProgramResources.resources)
    if (entry.type.text != nullptr && std::wcscmp(entry.type.text, L"DBB") == 0 && entry.name.text == nullptr)
      held.push_back(entry.name.number);
  std::vector<WORD> wanted;
  for (const ArtEntry& e : ArtCatalogue) wanted.push_back(e.id);
  std::sort(held.begin(), held.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(held, wanted);
}

TEST(BuiltImages, PlainImagesAreExactlyTheirPixelsAndUsedInPlace) {
  for (const ArtEntry& e : ArtCatalogue) {
    if (e.form != ArtForm::kPlain) continue;
    SCOPED_TRACE(e.name);
    const std::span<const std::uint8_t> bytes = ResourceBytes(e);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size(), PlainSize(e));
    Image image{};
    LoadPlainImage(nullptr, e.id, image);
    EXPECT_EQ(image.width, e.width);
    EXPECT_EQ(image.height, e.height);
    EXPECT_EQ(image.pixels, bytes.data() + PlainHeaderSize);
    EXPECT_TRUE(UnusedBytesAreZero(bytes.data() + PlainHeaderSize, (bytes.size() - PlainHeaderSize) / 4));
  }
}

TEST(BuiltImages, PackedImagesAreValidStreamsThatUnpackToExactlyTheirPixels) {
  for (const ArtEntry& e : ArtCatalogue) {
    if (e.form != ArtForm::kPacked) continue;
    SCOPED_TRACE(e.name);
    const std::span<const std::uint8_t> bytes = ResourceBytes(e);
    ASSERT_FALSE(bytes.empty());
    const StreamCheck rules = ValidateStream(bytes, UnpackBufferSize);
    EXPECT_TRUE(rules) << rules.problem;
    const StreamCheck habits = CheckHabits(bytes);
    EXPECT_TRUE(habits) << habits.problem;
    EXPECT_LT(bytes.size(), PlainSize(e)) << "packing should pay";

    std::vector<std::uint8_t> unpacked(UnpackBufferSize);
    ASSERT_EQ(UnpackImage(bytes.data(), bytes.size(), unpacked.data(), unpacked.size()), PlainSize(e));
    Image image{};
    LoadPackedImage(nullptr, e.id, image);
    EXPECT_EQ(image.width, e.width);
    EXPECT_EQ(image.height, e.height);
    ASSERT_EQ(image.pixels, UnpackBuffer + PlainHeaderSize);
    EXPECT_EQ(std::memcmp(UnpackBuffer, unpacked.data(), PlainSize(e)), 0);
    EXPECT_TRUE(UnusedBytesAreZero(image.pixels, PlainSize(e) / 4 - 2));
  }
}

TEST(BuiltImages, EachImageLoadsOnlyInItsOwnForm) {
  for (const ArtEntry& e : ArtCatalogue) {
    SCOPED_TRACE(e.name);
    Image image{1, 1, nullptr};
    if (e.form == ArtForm::kPlain) {
      LoadPackedImage(nullptr, e.id, image);
    } else {
      LoadPlainImage(nullptr, e.id, image);
    }
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.pixels, nullptr);
  }
}

// The table holds the sizes a desktop's window icon is shown at; the larger
// ones are in the Windows program's icon file alone.
TEST(BuiltImages, IconGroupHoldsTheWindowSizesSmallestFirst) {
  const std::vector<UprightPicture> icons = LoadBuiltIcons(ArtIconGroupId);
  std::vector<int> sizes;
  for (const UprightPicture& icon : icons) {
    EXPECT_EQ(icon.width, icon.height);
    sizes.push_back(icon.width);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48}));
}

}  // namespace
