// The resource calls over the fixture table (tests/fixtures/resources/fixture.rc).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/resource_table.h"
#include "platform/platform.h"

namespace {

const HINSTANCE Instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});

std::vector<BYTE> Bytes(LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(Instance, name, type);
  if (found == nullptr) return {};
  const auto* data = reinterpret_cast<const BYTE*>(LoadResource(Instance, found));
  return {data, data + SizeofResource(Instance, found)};
}

TEST(FindResourceW, FindsByNumberOrNameAndType) {
  EXPECT_EQ(Bytes(MAKEINTRESOURCEW(136), L"DBB").size(), 32u);  // the 3x2 plain image
  EXPECT_EQ(Bytes(MAKEINTRESOURCEW(136), L"dbb").size(), 32u);  // types ignore ASCII case
  EXPECT_EQ(Bytes(L"HI_RES_AWARE", L"CEUX"), (std::vector<BYTE>{1, 0}));
  EXPECT_EQ(Bytes(L"Bytes", L"DATA"), (std::vector<BYTE>{0x34, 0x12, 0xBC, 0x9A, 0x78, 0x56, 'x', 'y'}));
}

TEST(FindResourceW, MissingResourcesGiveNullHandlesAndZeroSizes) {
  EXPECT_EQ(FindResourceW(Instance, MAKEINTRESOURCEW(999), L"DBB"), nullptr);
  EXPECT_EQ(FindResourceW(Instance, MAKEINTRESOURCEW(136), L"CEUX"), nullptr);
  EXPECT_EQ(FindResourceW(Instance, L"136", L"DBB"), nullptr);  // a name is not a number
  EXPECT_EQ(FindResourceW(Instance, L"HI_RES_AWARE", MAKEINTRESOURCEW(10)), nullptr);
  EXPECT_EQ(LoadResource(Instance, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(Instance, nullptr), 0u);
}

TEST(FindResourceW, EveryInstanceHandleNamesTheProgram) {
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(136), L"DBB"),
            FindResourceW(Instance, MAKEINTRESOURCEW(136), L"DBB"));
}

std::wstring String(UINT id, int bufferMax, int* copied = nullptr) {
  std::vector<WCHAR> buffer(static_cast<std::size_t>(std::max(bufferMax, 1)), L'#');
  const int n = LoadStringW(Instance, id, buffer.data(), bufferMax);
  if (copied != nullptr) *copied = n;
  return bufferMax > 0 ? std::wstring(buffer.data()) : std::wstring(buffer.begin(), buffer.end());
}

TEST(LoadStringW, CopiesTheStringCutToFitAndTerminated) {
  int copied = 0;
  EXPECT_EQ(String(1, 100, &copied), L"Tolvane");
  EXPECT_EQ(copied, 7);
  EXPECT_EQ(String(2, 100), L"TOLVANE");
  EXPECT_EQ(String(1, 4, &copied), L"Tol");
  EXPECT_EQ(copied, 3);
  EXPECT_EQ(String(1, 1, &copied), L"");
  EXPECT_EQ(copied, 0);
  EXPECT_EQ(String(7, 100), L"A \"quoted\" word\tand a tab");
  EXPECT_EQ(String(8, 100), L"Gr\u00FC\u00DFe");
}

TEST(LoadStringW, AMissingStringOrNoRoomGivesZero) {
  int copied = -1;
  EXPECT_EQ(String(3, 100, &copied), L"");
  EXPECT_EQ(copied, 0);
  EXPECT_EQ(String(1, 0, &copied), L"#");  // nothing written
  EXPECT_EQ(copied, 0);
}

TEST(LoadAcceleratorsW, GivesTheTablesEntriesInOrder) {
  const std::span<const ACCEL> entries = AcceleratorEntries(LoadAcceleratorsW(Instance, MAKEINTRESOURCEW(2)));
  ASSERT_EQ(entries.size(), 3u);
  const ACCEL expected[] = {{FVIRTKEY | FCONTROL | FNOINVERT, 'A', 40002}, {0, 17, 40000}, {FVIRTKEY | FSHIFT, 0x70, 40005}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
    EXPECT_EQ(entries[i].key, expected[i].key) << i;
    EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
  }
  EXPECT_EQ(LoadAcceleratorsW(Instance, MAKEINTRESOURCEW(3)), nullptr);
  EXPECT_TRUE(AcceleratorEntries(nullptr).empty());
}

TEST(LoadIconW, GivesTheGroupsImagesSmallestFirst) {
  const std::span<const IconImage> images = IconImages(LoadIconW(Instance, MAKEINTRESOURCEW(101)));
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 16);
  EXPECT_EQ(images[1].height, 24);
  EXPECT_EQ(images[0].rgba[3], 0);  // pure white in art without alpha is transparent
  EXPECT_EQ(std::vector<BYTE>(images[0].rgba + 8, images[0].rgba + 12), (std::vector<BYTE>{200, 100, 0, 255}));
  EXPECT_EQ(images[1].rgba[3], 0);  // art with alpha keeps it
  EXPECT_EQ(LoadIconW(Instance, MAKEINTRESOURCEW(102)), nullptr);
}

}  // namespace
