// The desktop backend's window and messages, run on SDL's dummy video driver
// so no display is needed: the queue's order, the one paint after a batch,
// the wait that a post from another thread ends, the focus loss that hiding
// sends before SetWindowPos returns, what window and input events become,
// the frame the display calls hand over, and the present record that the
// measurement scripts read.
#include <gtest/gtest.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace {

std::vector<UINT> received;  // what the window procedure saw, in order

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received.push_back(message);
  if (message == WM_CLOSE) PostQuitMessage(3);
  return DefWindowProcW(window, message, wParam, lParam);
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    // A class of its own, so test processes running side by side never meet.
    className = L"SDLWINDOWTEST" + std::to_wstring(getpid());
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.lpszClassName = className.c_str();
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    EXPECT_EQ(RegisterClassW(&windowClass), 0) << "one class only";
    window = CreateWindowExW(0, className.c_str(), L"Tolvane", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, window_record::Module(), nullptr);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    received.clear();
  }

  void TearDown() override {
    sdl::Shutdown();
    SDL_Quit();
  }

  // The next message that GetMessageW hands out, dispatched like a message loop does.
  UINT Next() {
    MSG message{};
    const BOOL more = GetMessageW(&message, nullptr, 0, 0);
    last = message;
    if (!more) return WM_QUIT;
    DispatchMessageW(&message);
    return message.message;
  }

  // Pushes an SDL event as the window system would deliver it.
  static void Deliver(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = SDL_GetWindowID(sdl::state.window);
    return event;
  }

  std::wstring className;
  HWND window = nullptr;
  MSG last{};
};

TEST_F(SdlWindow, FindsItsWindowAndThePlacementFormulaGivesTheWholeImage) {
  EXPECT_EQ(FindWindowW(className.c_str(), L"Tolvane"), window);
  EXPECT_EQ(FindWindowW(className.c_str(), L"Other"), nullptr);
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  MoveWindow(window, rect.left, 0, rect.right, rect.bottom + rect.top, TRUE);
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, 320);
  EXPECT_TRUE(SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
}

// Moved onto a display where its size is not the one that fits (the dummy
// driver's one display stands for it), the window takes the factor that fits
// there and stays near where it was, inside the display's usable area.
TEST_F(SdlWindow, ADisplayChangeFitsTheWindowAgainNearWhereItWas) {
  EXPECT_EQ(Next(), WM_PAINT);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  const int factor = image_placement::FitFactor(usable.w, usable.h, 0, 0);
  SDL_SetWindowSize(sdl::state.window, 240 * (factor + 1), 320 * (factor + 1));  // as on a larger display
  SDL_SetWindowPosition(sdl::state.window, usable.x + usable.w - 10, usable.y + 5);
  sdl::Translate(WindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED));
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(sdl::state.window, &width, &height);
  SDL_GetWindowPosition(sdl::state.window, &x, &y);
  EXPECT_EQ(width, 240 * factor);
  EXPECT_EQ(height, 320 * factor);
  EXPECT_EQ(x, usable.x + usable.w - width) << "moved in just far enough";
  EXPECT_EQ(y, usable.y + 5) << "where it was";
  EXPECT_FALSE(sdl::FitWindowAgain()) << "fitted: nothing more to do";
}

TEST_F(SdlWindow, DeliversPostedMessagesInOrderThenOnePaint) {
  PostMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(Next(), WM_LBUTTONDOWN) << "queued messages come before the paint";
  EXPECT_EQ(last.lParam, MAKELPARAM(3, 4));
  EXPECT_EQ(Next(), WM_LBUTTONUP);
  EXPECT_EQ(Next(), WM_PAINT);
  PostQuitMessage(5);
  EXPECT_EQ(Next(), WM_QUIT);
  EXPECT_EQ(last.wParam, 5u);
}

TEST_F(SdlWindow, PostFromAnotherThreadEndsTheWait) {
  EXPECT_EQ(Next(), WM_PAINT);
  // Nothing is queued now: GetMessageW waits until the other thread posts.
  std::thread poster([this] { PostMessageW(window, WM_USER + 7, 1, 2); });
  EXPECT_EQ(Next(), WM_USER + 7u);
  EXPECT_EQ(last.wParam, 1u);
  EXPECT_EQ(last.lParam, 2);
  poster.join();
}

// The levels are seeded with the tick count's first reading: whatever a hook
// queues before start-up reads it must not take that reading, however late
// start-up comes.
TEST_F(SdlWindow, QueuingBeforeStartUpLeavesTheSeedsReading) {
  sdl::StartTickCountAt(1234);
  window_record::Queue(WM_USER + 2);
  window_record::QueueInput(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
  window_record::Minimised();
  const DWORD queued = sdl::SystemTickCount();
  while (sdl::SystemTickCount() - queued < 3) {
  }
  EXPECT_EQ(GetTickCount(), 1234u) << "the first reading is still the seed";
}

TEST_F(SdlWindow, HidingSendsTheFocusLossBeforeReturningAndStopsTheIdlePaint) {
  EXPECT_EQ(Next(), WM_PAINT);
  received.clear();
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
  EXPECT_EQ(received, std::vector<UINT>{WM_KILLFOCUS});
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
  EXPECT_EQ(received, std::vector<UINT>{WM_KILLFOCUS}) << "an already hidden window loses nothing";
  PostMessageW(window, WM_USER + 1, 0, 0);
  EXPECT_EQ(Next(), WM_USER + 1u);
  PostQuitMessage(0);
  EXPECT_EQ(Next(), WM_QUIT) << "no paint while hidden";
  SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(received.back(), WM_ACTIVATE);
}

TEST_F(SdlWindow, MinimisingIsTheFocusLossAndRestoringIsTheRestoreRequest) {
  EXPECT_EQ(Next(), WM_PAINT);
  Deliver(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // keyboard focus only: still on screen
  Deliver(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(Next(), WM_KILLFOCUS);
  Deliver(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  Deliver(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(Next(), WM_USER) << "one focus loss per minimise, then the restore";
  SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(Next(), WM_PAINT);
  Deliver(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_EQ(Next(), WM_CLOSE);
  EXPECT_EQ(Next(), WM_QUIT);
  EXPECT_EQ(last.wParam, 3u);
}

TEST_F(SdlWindow, MouseTouchAndKeysBecomePenAndKeyMessages) {
  EXPECT_EQ(Next(), WM_PAINT);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdl::state.window, &width, &height);
  const int scale = width / 240;
  ASSERT_GE(scale, 1);
  ASSERT_EQ(height, 320 * scale);

  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 100 * scale + scale - 1;
  event.button.y = 250 * scale;
  Deliver(event);
  event.type = SDL_MOUSEBUTTONUP;
  event.button.x = width + 50;  // released outside the window: the press ends where it began
  event.button.y = -5;
  Deliver(event);
  event.button.which = SDL_TOUCH_MOUSEID;  // a touch's mouse copy: the finger event counts instead
  Deliver(event);
  event.button.which = 0;
  event.button.button = SDL_BUTTON_RIGHT;
  Deliver(event);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 4;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Deliver(finger);
  finger.tfinger.fingerId = 5;  // a second finger is not a second pen
  Deliver(finger);
  finger.type = SDL_FINGERUP;
  Deliver(finger);
  finger.tfinger.fingerId = 4;
  Deliver(finger);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LCTRL;
  Deliver(key);
  key.key.keysym.sym = SDLK_q;
  Deliver(key);
  key.type = SDL_KEYUP;
  Deliver(key);

  struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Expected expected[] = {
      {WM_LBUTTONDOWN, 1, MAKELPARAM(100, 250)}, {WM_LBUTTONUP, 0, MAKELPARAM(100, 250)},
      {WM_LBUTTONDOWN, 1, MAKELPARAM(120, 80)},  {WM_LBUTTONUP, 0, MAKELPARAM(120, 80)},
      {WM_KEYDOWN, 0x11, 1},                     {WM_KEYDOWN, 'Q', 1},
      {WM_KEYUP, 'Q', static_cast<LPARAM>(0xC0000001u)},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(Next(), e.message);
    EXPECT_EQ(last.wParam, e.wParam);
    EXPECT_EQ(last.lParam, e.lParam);
  }
  EXPECT_EQ(Next(), WM_PAINT);
}

TEST_F(SdlWindow, DisplayHandsOutTheFrameOnlyWhileOpen) {
  const GXDisplayProperties props = GXGetDisplayProperties();
  EXPECT_EQ(props.cxWidth, 240u);
  EXPECT_EQ(props.cyHeight, 320u);
  EXPECT_EQ(props.cbxPitch, 2);
  EXPECT_EQ(props.cbyPitch, 480);
  EXPECT_EQ(props.cBPP, 16);
  EXPECT_EQ(props.ffFormat, kfDirect565);
  EXPECT_EQ(GXBeginDraw(), nullptr);
  EXPECT_EQ(GXEndDraw(), 0);
  EXPECT_EQ(GXCloseDisplay(), 0);
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  auto* frame = static_cast<std::uint16_t*>(GXBeginDraw());
  ASSERT_NE(frame, nullptr);
  for (int i = 0; i < 240 * 320; ++i) frame[i] = 0xF800;
  EXPECT_EQ(GXEndDraw(), 1);
  EXPECT_NE(GXCloseDisplay(), 0);
  EXPECT_EQ(GXBeginDraw(), nullptr);

  DEVMODEW mode{};
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = 3;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, window, CDS_TEST, nullptr), 0);
  EXPECT_EQ(mode.dmDisplayOrientation, DMDO_0);
}

std::int64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

// The scripts in bench/ set each recorded present against their own clock
// readings: one line per frame shown, on CLOCK_MONOTONIC, and only when asked.
TEST_F(SdlWindow, PresentRecordHasOneMonotonicTimePerFrameOnlyWhenAsked) {
  const std::string path = ::testing::TempDir() + "present-record-" + std::to_string(getpid());
  std::remove(path.c_str());
  unsetenv("TOLVANE_PRESENT_LOG");
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  ASSERT_NE(GXBeginDraw(), nullptr);
  EXPECT_EQ(GXEndDraw(), 1);
  GXCloseDisplay();

  setenv("TOLVANE_PRESENT_LOG", path.c_str(), 1);
  const std::int64_t before = MonotonicMicroseconds();
  ASSERT_NE(GXOpenDisplay(window, GX_FULLSCREEN), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(GXBeginDraw(), nullptr);
    EXPECT_EQ(GXEndDraw(), 1);
  }
  const std::int64_t after = MonotonicMicroseconds();
  unsetenv("TOLVANE_PRESENT_LOG");

  std::ifstream record(path);
  std::vector<std::int64_t> times;
  for (std::int64_t t = 0; record >> t;) times.push_back(t);
  ASSERT_EQ(times.size(), 3u) << "one line per present while recording, none before";
  std::int64_t previous = before;
  for (std::int64_t t : times) {
    EXPECT_GE(t, previous);
    EXPECT_LE(t, after);
    previous = t;
  }
  std::remove(path.c_str());
}

}  // namespace
