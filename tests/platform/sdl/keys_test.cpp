// Desktop keys as the virtual-key codes that key messages carry.
#include <gtest/gtest.h>

#include "platform/sdl/keys.h"

namespace {

TEST(SdlKeys, KeysMapToVirtualKeyCodes) {
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_q), unsigned{'Q'});
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_a), unsigned{'A'});
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_7), unsigned{'7'});
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_LCTRL), 0x11u);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_RCTRL), 0x11u);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_F1), 0x70u);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_CAPSLOCK), 0u);
}

}  // namespace
