// Messages already queued when the program closes reach the window procedure
// after the Screen is gone; they must be dropped without touching it (the
// sanitizer build would report a use after free).
#include "tests/game/game_fixture.h"

namespace {

bool CloseAmidInput() {
  static bool sent = false;
  if (sent) return false;
  sent = true;
  HWND window = headless::Window();
  PostMessageW(window, WM_CLOSE, 0, 0);
  PostMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 250));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(50, 250));
  PostMessageW(window, WM_PAINT, 0, 0);
  PostMessageW(window, WM_KILLFOCUS, 0, 0);
  PostMessageW(window, WM_USER, 0, 0);
  PostMessageW(window, WM_DESTROY, 0, 0);
  return true;
}

TEST_F(Game, InputQueuedBehindTheCloseIsDropped) {
  headless::SetIdleHandler(CloseAmidInput);
  const int exitCode = headless::StartProgram();
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(headless::EndedByDriver()) << "the program ended by itself";
  const replay::State state = replay::Capture({true, exitCode});
  EXPECT_FALSE(state.gameRunning) << "the pen-down after the close started nothing";
  EXPECT_FALSE(state.startStopHeld);
  EXPECT_FALSE(state.displayOpen) << "the restore request after the close opened nothing";
}

}  // namespace
