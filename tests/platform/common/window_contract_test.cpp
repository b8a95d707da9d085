// The window contract, one table of cases run against every backend (each
// backend's run supplies the actions of window_contract.h). A rule that a
// backend breaks, or that the shared window side changes, fails here for
// every backend that runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/common/window_contract.h"

namespace {

// The messages the contract speaks of, as the window procedure saw them; a
// window system's own chatter (sizes, activation details) is left out.
std::vector<UINT> received;
// What happened inside the last SetWindowPos call, before it returned.
std::vector<UINT> duringSetWindowPos;
bool inSetWindowPos = false;
bool quitOnNext = false;

bool Watched(UINT message) {
  switch (message) {
    case WM_KILLFOCUS:
    case WM_PAINT:
    case WM_USER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CLOSE:
      return true;
    default:
      return false;
  }
}

LRESULT ContractProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Watched(message)) return DefWindowProcW(window, message, wParam, lParam);
  received.push_back(message);
  if (inSetWindowPos) duringSetWindowPos.push_back(message);
  if (message == WM_CLOSE || quitOnNext) PostQuitMessage(5);
  return 0;
}

class WindowContract : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    duringSetWindowPos.clear();
    quitOnNext = false;
    window_contract::BringUp();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ContractProc;
    windowClass.hInstance = window_contract::Module();
    windowClass.lpszClassName = window_contract::ClassName();
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    window = CreateWindowExW(0, window_contract::ClassName(), L"Contract", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, window_contract::Module(), nullptr);
    ASSERT_NE(window, nullptr);
    // The first paint of the new window, whatever the window system sent on the way.
    Post(WM_LBUTTONDOWN);
    while (Next() != WM_LBUTTONDOWN) {
    }
    ASSERT_EQ(Next(), static_cast<UINT>(WM_PAINT));
    received.clear();
  }

  void TearDown() override { window_contract::BringDown(); }

  void Post(UINT message) { ASSERT_TRUE(PostMessageW(window, message, 0, 0)); }

  // The next message of the loop, dispatched as a message loop does: only
  // called when one is due, so no backend is left waiting.
  UINT Next() {
    MSG message{};
    lastGet = GetMessageW(&message, nullptr, 0, 0);
    if (!lastGet) return WM_QUIT;
    DispatchMessageW(&message);
    return message.message;
  }

  // The next message among the ones the contract watches, as the window
  // procedure received it: taken from the queue, or sent by the window system
  // while the loop looked at events (a real system sends its focus loss).
  UINT NextWatched() {
    while (seen == received.size()) {
      if (Next() == WM_QUIT) return WM_QUIT;
    }
    return received[seen++];
  }

  BOOL Hide() {
    inSetWindowPos = true;
    const BOOL result = SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
    inSetWindowPos = false;
    seen = received.size();  // told inside the call: checked there, not by NextWatched
    return result;
  }

  HWND window = nullptr;
  BOOL lastGet = TRUE;
  std::size_t seen = 0;  // how many of the received messages NextWatched has handed out
};

TEST_F(WindowContract, OnePaintFollowsEachBatchOfMessages) {
  Post(WM_LBUTTONDOWN);
  Post(WM_LBUTTONUP);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_PAINT));
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN)) << "no second paint without new messages";
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_PAINT));
}

TEST_F(WindowContract, HidingAShownWindowLosesTheFocusOnceBeforeReturning) {
  EXPECT_EQ(Hide(), TRUE);
  EXPECT_EQ(duringSetWindowPos, (std::vector<UINT>{WM_KILLFOCUS})) << "sent before SetWindowPos returned";
  duringSetWindowPos.clear();
  EXPECT_EQ(Hide(), TRUE);
  EXPECT_TRUE(duringSetWindowPos.empty()) << "a hidden window never loses the focus again";

  // The window system's minimise of the already hidden window is no second loss.
  window_contract::MinimiseFromOutside();
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(std::count(received.begin(), received.end(), static_cast<UINT>(WM_KILLFOCUS)), 1);
}

TEST_F(WindowContract, MinimisingFromOutsideLosesTheFocusOnceAndRestoringAsksBack) {
  window_contract::MinimiseFromOutside();
  window_contract::MinimiseFromOutside();
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_KILLFOCUS));
  // The program hides its window, as the game does on losing the focus.
  EXPECT_EQ(Hide(), TRUE);
  EXPECT_TRUE(duringSetWindowPos.empty()) << "the loss was already told";
  window_contract::RestoreFromOutside();
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_USER)) << "the restore request of a second start";
  EXPECT_EQ(std::count(received.begin(), received.end(), static_cast<UINT>(WM_KILLFOCUS)), 1);
}

TEST_F(WindowContract, HidingItselfThenRestoredFromOutsideAsksBack) {
  // The program hides itself; whether or not the window system tells of the
  // minimise, the player's restore from outside is the restore request.
  EXPECT_EQ(Hide(), TRUE);
  window_contract::RestoreFromOutside();
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_USER)) << "the hidden window asks to be shown again";
  // Shown again by the program, a minimise from outside is a new loss of the screen.
  EXPECT_EQ(SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW), TRUE);
  window_contract::MinimiseFromOutside();
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_KILLFOCUS));
}

TEST_F(WindowContract, APostFromAnotherThreadEndsTheWait) {
  // The loop waits with nothing due; the other thread posts once the loop is
  // about to look (and most likely already waits), and the post wakes it.
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_PAINT));
  std::thread poster([this] { EXPECT_TRUE(PostMessageW(window, WM_LBUTTONUP, 0, 0)); });
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONUP)) << "the wait ended on the post";
  poster.join();
}

TEST_F(WindowContract, TheQuitWinsOverAPendingPaint) {
  quitOnNext = true;
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(Next(), static_cast<UINT>(WM_QUIT)) << "no paint once the quit is posted";
  EXPECT_FALSE(lastGet);
}

TEST_F(WindowContract, MessagesQueuedBeforeTheQuitAreDeliveredAndNoneAfterTheLoopEnds) {
  Post(WM_CLOSE);
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_CLOSE));
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN)) << "already queued: still delivered";
  EXPECT_EQ(Next(), static_cast<UINT>(WM_QUIT));
  if (!window_contract::PostsEndWithTheLoop()) GTEST_SKIP() << "here the window outlives its loop and still takes posts";
  EXPECT_FALSE(PostMessageW(window, WM_LBUTTONUP, 0, 0)) << "the loop has ended: dropped";
}

TEST_F(WindowContract, OnlyTheRestoreRequestReachesAnotherCopy) {
  // Another copy holds the class while this backend's own window is gone.
  window_contract::BringDown();
  window_contract::BringUp();
  if (!window_contract::StartOtherCopy(window_contract::ClassName())) GTEST_SKIP() << "this run cannot start another copy";
  HWND other = FindWindowW(window_contract::ClassName(), nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(PostMessageW(other, WM_CLOSE, 0, 0));
  EXPECT_FALSE(PostMessageW(other, WM_LBUTTONDOWN, 0, 0));
  EXPECT_EQ(window_contract::RestoreRequestsAtOtherCopy(0), 0);
  EXPECT_TRUE(PostMessageW(other, WM_USER, 0, 0));
  EXPECT_EQ(window_contract::RestoreRequestsAtOtherCopy(1), 1);
  window_contract::StopOtherCopy();
}

TEST_F(WindowContract, TheRestoreRequestShowsReopensTheDisplayAndPresents) {
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  EXPECT_EQ(Hide(), TRUE);
  EXPECT_NE(GXCloseDisplay(), 0);
  const std::uint64_t framesBefore = window_contract::FramesShown();

  // What the program does with the restore request.
  EXPECT_EQ(SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW), TRUE);
  HWND withOwned = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) | 1);
  EXPECT_EQ(SetForegroundWindow(withOwned), TRUE) << "the handle with its lowest bit set is still the window";
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  ASSERT_NE(GXBeginDraw(), nullptr);
  EXPECT_NE(GXEndDraw(), 0);
  EXPECT_EQ(window_contract::FramesShown(), framesBefore + 1);
  Post(WM_LBUTTONDOWN);
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(NextWatched(), static_cast<UINT>(WM_PAINT)) << "shown again: the idle paint is back";
}

TEST_F(WindowContract, PresentOnAClosedDisplayCopiesNothing) {
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  EXPECT_NE(GXCloseDisplay(), 0);
  EXPECT_EQ(GXCloseDisplay(), 0) << "already closed";
  const std::uint64_t framesBefore = window_contract::FramesShown();
  EXPECT_EQ(GXBeginDraw(), nullptr);
  EXPECT_EQ(GXEndDraw(), 0);
  EXPECT_EQ(window_contract::FramesShown(), framesBefore);
}

}  // namespace
