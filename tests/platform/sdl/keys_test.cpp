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

// The watch's keys (tolvane --watch) by the codes Windows gives the same keys.
TEST(SdlKeys, TheWatchKeysHaveTheirWindowsCodes) {
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_SPACE), 0x20u);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_RIGHT), 0x27u);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_RETURN), 0x0Du);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_KP_ENTER), 0x0Du);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_EQUALS), 0xBBu);  // '+' is shifted '=' on many layouts
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_PLUS), 0xBBu);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_MINUS), 0xBDu);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_KP_PLUS), 0x6Bu);
  EXPECT_EQ(sdl::VirtualKeyFor(SDLK_KP_MINUS), 0x6Du);
}

}  // namespace
