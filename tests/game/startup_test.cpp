// Start-up: the start screen, the images it keeps, the single instance, and
// the displays the program refuses.
#include "tests/game/game_fixture.h"

#include "images/catalogue.h"

namespace {

using State = replay::State;

// Packs 8-bit channels as the screen holds them: (74, 74, 0) becomes 9, 18, 0, or 0x4A40. Shades
// that differ only in the dropped low bits compare equal.
std::uint16_t Rgb565(int r, int g, int b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

TEST_F(Game, TheStartScreenShowsGridTitleAndControlPanel) {
  const State state = Play("");
  EXPECT_FALSE(state.outcome.closed);
  EXPECT_TRUE(state.windowShown);
  EXPECT_TRUE(state.displayOpen);
  EXPECT_EQ(Pixel(0, 0), Rgb565(218, 227, 185)) << "board green";
  EXPECT_EQ(Pixel(19, 5), Rgb565(74, 74, 0)) << "the grid line";
  // The title's four-sided bevel, outer shade, from (10, 10) to (229, 229).
  EXPECT_EQ(Pixel(10, 10), Rgb565(235, 227, 203));
  EXPECT_EQ(Pixel(229, 229), Rgb565(235, 227, 203));
  // The pixels just outside both corners must differ, which pins the square to 220 pixels a side;
  // a larger area of the same shade would pass the two checks above.
  EXPECT_NE(Pixel(9, 9), Rgb565(235, 227, 203));
  EXPECT_NE(Pixel(230, 230), Rgb565(235, 227, 203));
  // The control panel's top bevel starts at (0, 240).
  EXPECT_EQ(Pixel(0, 240), Rgb565(235, 227, 203));
  EXPECT_EQ(state.levelCounter, "");
  EXPECT_EQ(state.scoreCounter, "");
}

TEST_F(Game, TheStartScreenLoadsTheImagesThatAreDrawnLater) {
  Play("");
  struct Case {
    // A reference, so the checks read the program's own image objects as Play left them.
    const Image& image;
    int width, height;
  };
  for (const Case& c : {Case{BlockImage, 18, 18}, Case{AppearStrip, 20, 300}, Case{VanishStrip, 20, 300},
                        Case{DigitFont, 14, 264}, Case{RockImage, 20, 20}}) {
    EXPECT_EQ(c.image.width, c.width);
    EXPECT_EQ(c.image.height, c.height);
    EXPECT_NE(c.image.pixels, nullptr);
  }
}

struct RefusedDisplay {
  std::string name;
  // In order: width, height, bytes from one pixel to the next, bytes from one row to the next,
  // bits per pixel, format flags. Landscape has 320 pixels of 2 bytes, hence 640 a row.
  GXDisplayProperties properties;
  // How many error boxes the start must show. Two cases expect 2, so the program has to go on
  // checking after its first complaint.
  std::size_t messages;
};

class RefusedDisplays : public Game, public ::testing::WithParamInterface<RefusedDisplay> {};

TEST_P(RefusedDisplays, EndWithExitCodeZeroBeforeTheMessageLoop) {
  // Set before Play, because the display is examined during the start that Play runs.
  headless::SetDisplayProperties(GetParam().properties);
  // The same tap opens a level in the golden tests, so a game that is not running afterwards shows
  // that the tap was never handled.
  const State state = Play("tap 50 250\n");
  EXPECT_TRUE(state.outcome.closed);
  // Stops here when there is no exit code, as the next line dereferences the optional.
  ASSERT_TRUE(state.outcome.exitCode.has_value());
  EXPECT_EQ(*state.outcome.exitCode, 0);
  EXPECT_EQ(headless::MessageBoxes().size(), GetParam().messages);
  for (const auto& box : headless::MessageBoxes()) EXPECT_EQ(box.caption, L"Error");
  EXPECT_FALSE(state.displayOpen) << "the display is never opened";
  EXPECT_EQ(state.presents, 0u);
  EXPECT_FALSE(state.gameRunning) << "no input is handled";
}

INSTANTIATE_TEST_SUITE_P(
    Startup, RefusedDisplays,
    ::testing::Values(RefusedDisplay{"Landscape", {320, 240, 2, 640, 16, kfDirect565}, 1},
                      RefusedDisplay{"EightBits", {240, 320, 1, 240, 8, 0}, 1},
                      RefusedDisplay{"TrueColourOnly", {240, 320, 4, 960, 32, kfDirect888}, 2},
                      RefusedDisplay{"WrongSizeAndFormat", {480, 640, 2, 960, 16, 0}, 2}),
    [](const ::testing::TestParamInfo<RefusedDisplay>& testCase) { return testCase.param.name; });

TEST_F(Game, AFailedFullScreenRequestIsReportedAndEndsTheStart) {
  headless::SetFullScreenResult(FALSE);
  const State state = Play("");
  EXPECT_TRUE(state.outcome.closed);
  // An empty optional does not equal 0, so this also fails when no exit code was set.
  EXPECT_EQ(state.outcome.exitCode, 0);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, L"Could not modify the window.");
}

TEST_F(Game, AFailedWindowClassOrWindowEndsTheStartSilently) {
  headless::FailRegisterClass(true);
  EXPECT_EQ(Play("").outcome.exitCode, 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());

  // The second start must get past class registration to reach window creation; with the first
  // failure still in force, the window's failure would go untested.
  replay::ResetAll();
  headless::FailCreateWindow(true);
  EXPECT_EQ(Play("").outcome.exitCode, 0);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

}  // namespace

namespace {

// Control+Q, Control+A, then a plain Q, as a keyboard would send them.
bool PressKeys() {
  // The first call posts the keys and returns true; later calls return false, so the sequence is
  // queued once.
  static bool sent = false;
  if (sent) return false;
  sent = true;
  HWND window = headless::Window();
  for (const auto& [message, key] : {std::pair{WM_KEYDOWN, VK_CONTROL}, std::pair{WM_KEYDOWN, WPARAM{'Q'}},
                                     std::pair{WM_KEYUP, WPARAM{'Q'}}, std::pair{WM_KEYDOWN, WPARAM{'A'}},
                                     std::pair{WM_KEYUP, WPARAM{'A'}}, std::pair{WM_KEYUP, VK_CONTROL},
                                     std::pair{WM_KEYDOWN, WPARAM{'Q'}}}) {
    // Posted, not sent: accelerators are translated in the message loop, which SendMessageW would
    // bypass.
    PostMessageW(window, message, key, 0);
  }
  return true;
}

// Seven messages are posted. The Q and A key-downs under Control turn into commands, which leaves
// five for the default handling, among them the last Q, pressed after Control is up.
TEST_F(Game, ControlQAndControlABecomeCommandsThatChangeNothing) {
  const State before = Play("");
  replay::ResetAll();
  // The handler goes in after the reset and before the start, and the program is started directly
  // so that PressKeys supplies the input instead of a script.
  headless::SetIdleHandler(PressKeys);
  headless::StartProgram();
  const State after = replay::Capture({});

  EXPECT_EQ(after.board, before.board);
  EXPECT_EQ(after.panelOpen, before.panelOpen);
  EXPECT_TRUE(after.windowShown);
  // The two accelerated key-downs became commands; every other key message
  // went to the default handling.
  EXPECT_EQ(headless::DefaultProcessed(),
            (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_KEYUP, WM_KEYUP, WM_KEYDOWN}));
}

}  // namespace
