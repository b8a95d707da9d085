// The headless backend's window side: the queue, the idle refresh, and the
// focus loss that hiding the window sends before SetWindowPos returns.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/session_record.h"
#include "platform/common/window_record.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

std::vector<UINT> received;  // what the window procedure saw, in order

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back(message);
  if (message == WM_USER) SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
  if (message == WM_CLOSE) PostQuitMessage(7);
  if (message == WM_KEYDOWN) return DefWindowProcW(window, message, wParam, lParam);
  return 0;
}

HWND OpenWindow() {
  headless::Reset();
  received.clear();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = L"TOLVANE";
  EXPECT_NE(RegisterClassW(&windowClass), 0);
  EXPECT_EQ(RegisterClassW(&windowClass), 0) << "one class only";
  HWND window = CreateWindowExW(0, L"TOLVANE", L"Tolvane", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, headless::Instance(), nullptr);
  EXPECT_NE(window, nullptr);
  received.clear();
  return window;
}

// Runs a message loop until the queue is drained and the driver has nothing more.
std::vector<UINT> Drain() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) DispatchMessageW(&message);
  return received;
}

TEST(HeadlessWindow, FindsTheWindowByClassAndTitle) {
  HWND window = OpenWindow();
  EXPECT_EQ(FindWindowW(L"TOLVANE", L"Tolvane"), window);
  EXPECT_EQ(FindWindowW(L"TOLVANE", L"Other"), nullptr);
  EXPECT_EQ(FindWindowW(L"OTHER", L"Tolvane"), nullptr);
}

TEST(HeadlessWindow, DeliversInOrderAndPaintsOnceAfterEachBatch) {
  HWND window = OpenWindow();
  PostMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(Drain(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT}));
  EXPECT_TRUE(headless::EndedByDriver());
  EXPECT_FALSE(headless::QuitPosted());
}

TEST(HeadlessWindow, HidingSendsTheFocusLossBeforeSetWindowPosReturns) {
  HWND window = OpenWindow();
  PostMessageW(window, WM_USER, 0, 0);  // the procedure hides the window
  EXPECT_EQ(Drain(), (std::vector<UINT>{WM_USER, WM_KILLFOCUS}));
  EXPECT_FALSE(headless::WindowShown());
  ASSERT_FALSE(headless::RealWindowCalls().empty());
  EXPECT_EQ(headless::RealWindowCalls().back(), headless::RealWindowCall::Minimise)
      << "the real window is minimised, so it can be restored from there";
  EXPECT_EQ(SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW), TRUE);
  EXPECT_TRUE(headless::WindowShown());
}

TEST(HeadlessWindow, TheQuitMessageEndsTheLoopWithItsCode) {
  HWND window = OpenWindow();
  PostMessageW(window, WM_CLOSE, 0, 0);
  PostMessageW(window, WM_KEYDOWN, 'Z', 0);
  MSG message;
  int dispatched = 0;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    DispatchMessageW(&message);
    ++dispatched;
  }
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_EQ(dispatched, 2) << "messages already queued are still delivered";
  EXPECT_FALSE(headless::EndedByDriver());
  EXPECT_EQ(headless::DefaultProcessed(), (std::vector<UINT>{WM_KEYDOWN}));
}

TEST(HeadlessWindow, AsksTheDriverForMoreWhenIdle) {
  static HWND window;
  static int calls;
  window = OpenWindow();
  calls = 0;
  headless::SetIdleHandler([] {
    if (++calls > 2) return false;
    PostMessageW(window, WM_LBUTTONDOWN, 0, 0);
    return true;
  });
  EXPECT_EQ(Drain(), (std::vector<UINT>{WM_PAINT, WM_LBUTTONDOWN, WM_PAINT, WM_LBUTTONDOWN, WM_PAINT}));
  EXPECT_EQ(calls, 3);
}

// The shared window side writes every input from outside to the session
// record as it queues it, once, whichever road it came by; what the program
// posts itself, and a minimise or restore that changes nothing, is no input.
TEST(HeadlessWindow, RecordsEachInputFromOutsideOnceAsItIsQueued) {
  HWND window = OpenWindow();
  session_record::MemorySink sink;
  session_record::Recorder recorder(nullptr);
  ASSERT_TRUE(recorder.Start(sink, "the test's record", 9));
  window_record::Current().inputRecord = &recorder;
  window_record::QueueInput(WM_LBUTTONDOWN, 1, MAKELPARAM(3, 4));
  window_record::QueueInput(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
  PostMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));  // the program's own post
  headless::MinimiseFromOutside();
  headless::MinimiseFromOutside();  // already minimised: nothing more
  headless::RestoreFromOutside();
  headless::RestoreFromOutside();   // already restored: nothing more
  window_record::RestoreRequested();  // a second start: asked whatever the window's state
  window_record::QueueInput(WM_CLOSE);
  EXPECT_EQ(sink.Text(), "# seed 9\ndown 3 4\nup 3 4\nkillfocus\nrestore\nrestore\nclose\n");
  window_record::Current().inputRecord = nullptr;
}

TEST(PtInRectRule, LeftAndTopAreInsideRightAndBottomOutside) {
  const RECT rect{5, 245, 105, 269};
  EXPECT_TRUE(PtInRect(&rect, {104, 268}));
  EXPECT_TRUE(PtInRect(&rect, {5, 245}));
  EXPECT_FALSE(PtInRect(&rect, {105, 268}));
  EXPECT_FALSE(PtInRect(&rect, {104, 269}));
  EXPECT_FALSE(PtInRect(&rect, {4, 250}));
}

}  // namespace
