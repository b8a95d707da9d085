// The Windows window's size and place on monitors that Wine cannot show: the
// fit table, a resolution change, a move onto another monitor, the DPI
// messages of a per-monitor aware window, a maximised or minimised start, and
// the pen in and off the picture. The monitors, the DPI and the frame come
// from the recording copy of the backend's system calls; the window and its
// messages are Wine's own. Run in an X server (the window is never shown but
// where a case says so).
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/backend.h"
#include "tests/platform/common/fit_cases.h"
#include "tests/platform/win32/program/recording_calls.h"

namespace {

using recording_calls::Monitor;

// What reached the game's window procedure, in order.
struct GameMessage {
  UINT message;
  LPARAM lParam;
};
std::vector<GameMessage> heard;

LRESULT CALLBACK GameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KILLFOCUS:
    case WM_USER:
      heard.push_back({message, lParam});
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

const wchar_t* ClassName() {
  static const std::wstring name = L"TOLVANEFIT" + std::to_wstring(GetCurrentProcessId());
  return name.c_str();
}

// The main monitor, and a laptop's screen to its right.
constexpr RECT Main{0, 0, 1280, 1024};
constexpr RECT Laptop{1280, 0, 2646, 768};
constexpr RECT LaptopWork{1280, 0, 2646, 728};

// A game window as the program makes one, adapted, on the monitors given;
// its start-up over (its first paint), so moves from outside pass.
class WindowFit : public ::testing::Test {
 protected:
  void SetUp() override {
    recording_calls::tableFrame = true;
    recording_calls::windowDpi = 96;
    recording_calls::monitors = {{Main, Main}, {Laptop, LaptopWork}};
    heard.clear();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &GameProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ClassName();
    ASSERT_NE(RegisterClassW(&windowClass), 0);
  }

  void TearDown() override {
    if (window != nullptr) DestroyWindow(window);
    UnregisterClassW(ClassName(), GetModuleHandleW(nullptr));
    recording_calls::monitors.clear();
    recording_calls::tableFrame = false;
    recording_calls::windowDpi = 0;
  }

  void Create(bool visible = false) {
    win32::AdaptGameWindow();
    window = CreateWindowExW(0, ClassName(), L"Tolvane", visible ? WS_VISIBLE : 0, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_EQ(window, win32::GameWindow());
  }

  void EndStartUp() { SendMessageW(window, WM_PAINT, 0, 0); }

  RECT Rect() const {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }

  // The player's drag: the window moved and dropped at a place.
  void DropAt(LONG left, LONG top) {
    SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
  }

  void ExpectPlaced(RECT expected, int factor, const char* what) {
    const RECT rect = Rect();
    EXPECT_EQ(win32::CurrentScale().scale, factor) << what;
    EXPECT_EQ(rect.left, expected.left) << what;
    EXPECT_EQ(rect.top, expected.top) << what;
    EXPECT_EQ(rect.right, expected.right) << what;
    EXPECT_EQ(rect.bottom, expected.bottom) << what;
  }

  HWND window = nullptr;
};

// The outer size at a factor with the table's frame at 96 DPI (6 by 29).
constexpr LONG Outer(int factor, int side) { return side * factor + (side == 240 ? 6 : 29); }

TEST_F(WindowFit, TheWindowTakesTheTablesFactorOnEachMonitor) {
  for (const fit_cases::Case& c : fit_cases::Cases) {
    recording_calls::windowDpi = c.dpi;
    recording_calls::monitors = {{{0, 0, c.workWidth, c.workHeight + 40}, {0, 0, c.workWidth, c.workHeight}}};
    Create();
    const RECT rect = Rect();
    EXPECT_EQ(win32::CurrentScale().scale, c.factor) << c.workWidth << "x" << c.workHeight << " at " << c.dpi;
    EXPECT_EQ(rect.right - rect.left, 240 * c.factor + c.frameWidth) << c.workWidth << "x" << c.workHeight;
    EXPECT_EQ(rect.bottom - rect.top, 320 * c.factor + c.frameHeight) << c.workWidth << "x" << c.workHeight;
    DestroyWindow(window);
    window = nullptr;
  }
}

TEST_F(WindowFit, AMoveThatEndsOnAnotherMonitorFitsItThereNearWhereItWasDropped) {
  Create();
  EndStartUp();
  ExpectPlaced({277, 17, 277 + Outer(3, 240), 17 + Outer(3, 320)}, 3, "first: centred on the main monitor");

  DropAt(1400, 100);  // mostly on the laptop, where 3 does not fit
  ExpectPlaced({1400, 59, 1400 + Outer(2, 240), 728}, 2, "on the laptop: 2, raised just enough");

  DropAt(1500, 20);  // moved on the laptop: it fits, and stays where dropped
  ExpectPlaced({1500, 20, 1500 + Outer(2, 240), 20 + Outer(2, 320)}, 2, "moved about on the laptop");

  DropAt(2400, 20);  // half off the laptop's far edge, still on it: the player's place
  ExpectPlaced({2400, 20, 2400 + Outer(2, 240), 20 + Outer(2, 320)}, 2, "hanging off the edge");

  DropAt(300, 300);  // back on the main monitor, where 3 fits
  ExpectPlaced({300, 35, 300 + Outer(3, 240), 1024}, 3, "back on the main monitor: 3 again");
}

TEST_F(WindowFit, AResolutionChangeOrAMonitorGoneFitsItAgain) {
  Create();
  EndStartUp();
  recording_calls::monitors[0] = {{0, 0, 1366, 768}, {0, 0, 1366, 728}};  // the main monitor at a lower resolution
  SendMessageW(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(1366, 768));
  ExpectPlaced({277, 17, 277 + Outer(2, 240), 17 + Outer(2, 320)}, 2, "smaller screen: 2, where it was");

  recording_calls::monitors[0] = {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
  SendMessageW(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(1920, 1080));
  ExpectPlaced({277, 17, 277 + Outer(3, 240), 17 + Outer(3, 320)}, 3, "larger screen: 3 fits again");

  SendMessageW(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(1920, 1080));
  ExpectPlaced({277, 17, 277 + Outer(3, 240), 17 + Outer(3, 320)}, 3, "nothing changed: nothing moves");

  DropAt(1900, 50);  // onto the laptop, fitted there at 2
  recording_calls::monitors = {{Main, Main}};  // the laptop's screen unplugged
  SendMessageW(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 1024));
  const RECT rect = Rect();
  EXPECT_EQ(win32::CurrentScale().scale, 3) << "on the main monitor again";
  EXPECT_EQ(rect.right, 1280) << "at its near edge, not the centre";
  EXPECT_EQ(rect.bottom - rect.top, Outer(3, 320));
}

TEST_F(WindowFit, TheDpiMessagesGiveAndTakeTheWholeFactorSize) {
  Create();
  EndStartUp();
  // The main monitor's DPI doubled under the window: 3 still fits at 192.
  SIZE size{0, 0};
  EXPECT_TRUE(SendMessageW(window, 0x02E4 /* WM_GETDPISCALEDSIZE */, 192, reinterpret_cast<LPARAM>(&size)));
  EXPECT_EQ(size.cx, 240 * 3 + 12);
  EXPECT_EQ(size.cy, 320 * 3 + 58);

  // Dragged towards the laptop at 192 DPI: the size there, where 2 fits.
  SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
  recording_calls::cursor = {1500, 300};
  EXPECT_TRUE(SendMessageW(window, 0x02E4, 192, reinterpret_cast<LPARAM>(&size)));
  EXPECT_EQ(size.cx, 240 * 2 + 12);
  EXPECT_EQ(size.cy, 320 * 2 + 58);

  // The suggested rectangle holds that size: applied as it is.
  recording_calls::windowDpi = 192;
  RECT suggested{1300, 20, 1300 + size.cx, 20 + size.cy};
  SendMessageW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  ExpectPlaced(suggested, 2, "the suggested rectangle");
  SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
  ExpectPlaced(suggested, 2, "dropped there, it fits: it stays");

  // A system that did not ask for the size suggests the old one scaled (by
  // 0.75, 192 to 144 DPI); the window takes the whole factor it holds.
  recording_calls::windowDpi = 144;
  RECT scaled{1300, 20, 1300 + (240 * 2 + 12) * 3 / 4, 20 + (320 * 2 + 58) * 3 / 4};
  SendMessageW(window, 0x02E0, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&scaled));
  ExpectPlaced({1300, 20, 1300 + 240 + 9, 20 + 320 + 43}, 1, "a scaled suggestion, at a whole factor");
}

TEST_F(WindowFit, OnlyPressesThatBeginOnThePictureReachTheGame) {
  Create();
  EndStartUp();
  const auto at = [](int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); };
  const LPARAM pixel = MAKELPARAM(10, 100);  // client (30, 300) at factor 3
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(30, 300));
  SendMessageW(window, WM_LBUTTONUP, 0, at(-40, 2000));  // captured, lifted far outside
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(730, 300));  // off the picture
  SendMessageW(window, WM_LBUTTONUP, 0, at(30, 300));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(heard[0].lParam, pixel);
  EXPECT_EQ(heard[1].message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(heard[1].lParam, pixel) << "the press ends where it began, not at the picture's edge";
}

void Pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST_F(WindowFit, AMinimisedStartTellsTheGameNothingAndAMaximisedOneKeepsItsSize) {
  Create();
  const RECT own = Rect();
  ShowWindow(window, SW_SHOWMINNOACTIVE);  // the game's first ShowWindow, from a "Minimized" shortcut
  Pump();
  ShowWindow(window, SW_RESTORE);  // the player brings it back from the taskbar
  Pump();
  EndStartUp();
  for (const GameMessage& message : heard) {
    EXPECT_NE(message.message, static_cast<UINT>(WM_KILLFOCUS)) << "no focus loss nobody caused";
    EXPECT_NE(message.message, static_cast<UINT>(WM_USER)) << "no restore request either";
  }
  EXPECT_EQ(Rect().right - Rect().left, own.right - own.left);

  ShowWindow(window, SW_MINIMIZE);  // the player's own minimise, once playing: the game's focus loss
  Pump();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().message, static_cast<UINT>(WM_KILLFOCUS));
  DestroyWindow(window);

  heard.clear();
  Create();
  const RECT before = Rect();
  ShowWindow(window, SW_SHOWMAXIMIZED);  // from a "Maximized" shortcut
  Pump();
  EXPECT_FALSE(IsZoomed(window)) << "back in the normal state";
  const RECT after = Rect();
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

}  // namespace
