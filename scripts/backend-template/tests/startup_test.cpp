// The game's own start-up on the @name@ backend, to its first frame on the
// virtual display: the start screen is drawn and shown, and a close from
// outside, waiting in the system's queue, ends the program as the player's
// would once its message loop looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/@name@/backend.h"
#include "platform/common/game_display.h"

namespace {

TEST(@name@Startup, TheGameStartsAndShowsItsFirstFrame) {
  @name@::Reset();
  game_display::Reset();
  @name@::PushEvent({@name@::EventKind::Close});
  wchar_t noArguments[] = L"";
  const int exitCode = WinMain(window_record::Module(), nullptr, noArguments, SW_SHOW);
  EXPECT_EQ(exitCode, 0);
  EXPECT_GE(@name@::state.framesShown, 1u);
  const auto& screen = @name@::state.screen;
  ASSERT_EQ(screen.size(), 240u * 320u);
  EXPECT_TRUE(std::any_of(screen.begin(), screen.end(), [](std::uint16_t pixel) { return pixel != 0xFFFF; }))
      << "the start screen is drawn, not left blank";
}

}  // namespace
