// The program's own resource table, compiled from resources/tolvane.rc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/resource_table.h"
#include "platform/platform.h"

namespace {

const HINSTANCE Instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});

// LoadStringW returns the number of characters copied without the terminator, so both seven-letter
// names give 7; a missing string would give 0.
TEST(ProgramResources, NameTheWindowAndItsClass) {
  WCHAR buffer[100];
  EXPECT_EQ(LoadStringW(Instance, 1, buffer, 100), 7);
  EXPECT_EQ(std::wstring(buffer), L"Tolvane");
  EXPECT_EQ(LoadStringW(Instance, 2, buffer, 100), 7);
  EXPECT_EQ(std::wstring(buffer), L"TOLVANE");
}

// The whole fVirt value is compared, so an entry that also required Shift or Alt would fail. With
// FVIRTKEY the key is a virtual-key code, which for letters equals the capital's character code.
TEST(ProgramResources, BindControlAAndControlQToTheirCommands) {
  const std::span<const ACCEL> keys = AcceleratorEntries(LoadAcceleratorsW(Instance, MAKEINTRESOURCEW(2)));
  ASSERT_EQ(keys.size(), 2u);
  const BYTE flags = FVIRTKEY | FCONTROL | FNOINVERT;
  EXPECT_EQ(keys[0].fVirt, flags);
  EXPECT_EQ(keys[0].key, 'A');
  EXPECT_EQ(keys[0].cmd, 40002);
  EXPECT_EQ(keys[1].fVirt, flags);
  EXPECT_EQ(keys[1].key, 'Q');
  EXPECT_EQ(keys[1].cmd, 40000);
}

// The asserts stop the test before two bytes are read from a missing or shorter resource. The
// value is a little-endian word: bytes 1, 0 give 1 | 0 << 8 = 1.
TEST(ProgramResources, DeclareTheProgramAwareOfHighResolution) {
  HRSRC found = FindResourceW(Instance, L"HI_RES_AWARE", L"CEUX");
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(SizeofResource(Instance, found), 2u);
  const auto* value = reinterpret_cast<const BYTE*>(LoadResource(Instance, found));
  EXPECT_EQ(value[0] | value[1] << 8, 1);
}

}  // namespace
