// Message panels: the rise, the descent, and the screen they give back.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "tests/support/display_fixtures.h"

namespace {

// Runs ShowPanel and HidePanel on the headless backend and judges them by the back buffer, the
// number of presents, the time slept and single captured frames. The background and the panel mark
// their rows with different colours, so a helper can tell from a frame which of the two stands on
// a given screen row. A capture is armed with a present number before the call that makes that
// present, and the number counts on from the rise into the descent.
constexpr Rgb PanelColour{230, 220, 200};
constexpr int PanelX = 5;
constexpr int Bottom = 240;

// A recognisable screen: every pixel's colour depends on its place.
std::unique_ptr<Screen> PatternedScreen() {
  auto screen = OpenTestScreen();
  TestImage pattern(ScreenWidth, ScreenHeight, {0, 0, 0});
  for (int y = 0; y < ScreenHeight; ++y) {
    // Blue 77 sets the ground apart from the panel's marks with blue 99: in five bits they are 9
    // and 12. The cast wraps y, so row 256 gets green 0 again.
    for (int x = 0; x < ScreenWidth; ++x) pattern.Set(x, y, {static_cast<BYTE>(x), static_cast<BYTE>(y), 77});
  }
  screen->DrawImage(0, 0, pattern.pixels(), ScreenWidth, ScreenHeight);
  return screen;
}

// A panel whose row t (from the top) is coloured by t, with white in it.
TestImage MakePanel(int width, int height) {
  TestImage panel(width, height, PanelColour);
  for (int t = 0; t < height; ++t) panel.Set(1, t, {static_cast<BYTE>(t), 0, 99});
  // DrawImage would leave white out, so this pixel shows that a panel does draw it.
  panel.Set(2, 0, White);
  return panel;
}

bool RowShowsPanelRow(const std::vector<std::uint8_t>& frame, int screenRow, int panelRow) {
  return PixelAt(frame, PanelX + 1, screenRow) == Pixel565({static_cast<BYTE>(panelRow), 0, 99});
}

bool RowShowsSaved(const std::vector<std::uint8_t>& frame, const Screen::Buffer& saved, int screenRow) {
  return std::equal(frame.begin() + screenRow * 480, frame.begin() + (screenRow + 1) * 480,
                    saved.begin() + screenRow * 480);
}

TEST(Panel, ShowThenHideGivesBackTheScreenByteForByte) {
  for (const int height : {1, 153, 178, 234}) {
    auto screen = PatternedScreen();
    const auto before = screen->backBuffer();
    const TestImage panel = MakePanel(230, height);
    const auto h = static_cast<std::uint64_t>(height);

    screen->ShowPanel(PanelX, Bottom, panel.pixels(), 230, height);
    // A rise makes one present more than the panel has rows: 153 rows take 154 presents and 918
    // ms.
    EXPECT_EQ(headless::Presents(), h + 1);
    EXPECT_EQ(headless::SleptMilliseconds(), 6 * h);
    // At rest: rows 241 - height to 240, columns 5 to 234, white shown as white.
    const auto& back = screen->backBuffer();
    EXPECT_TRUE(RowShowsPanelRow({back.begin(), back.end()}, Bottom + 1 - height, 0));
    EXPECT_TRUE(RowShowsPanelRow({back.begin(), back.end()}, Bottom, height - 1));
    EXPECT_EQ(PixelAt(back, PanelX + 2, Bottom + 1 - height), Pixel565(White));
    EXPECT_EQ(PixelAt(back, PanelX + 229, Bottom), Pixel565(PanelColour));
    // Columns 4 and 235 flank the 230 columns of the panel and must keep the background.
    EXPECT_EQ(PixelAt(back, PanelX - 1, Bottom), PixelAt(before, PanelX - 1, Bottom));
    EXPECT_EQ(PixelAt(back, PanelX + 230, Bottom), PixelAt(before, PanelX + 230, Bottom));
    if (Bottom - height >= 0) {
      EXPECT_EQ(PixelAt(back, 100, Bottom - height), PixelAt(before, 100, Bottom - height));
    }

    screen->HidePanel();
    EXPECT_EQ(headless::Presents(), 2 * h + 2);
    // The descent sleeps 4 ms a row against 6 for the rise, so 153 rows end at 1530 ms.
    EXPECT_EQ(headless::SleptMilliseconds(), 10 * h);
    EXPECT_EQ(screen->panelY(), Bottom + height);
    EXPECT_EQ(screen->backBuffer(), before) << "height " << height;
  }
}

TEST(Panel, RisesOneRowAStepOutOfItsBottomLine) {
  auto screen = PatternedScreen();
  const auto before = screen->backBuffer();
  const TestImage panel = MakePanel(230, 178);

  headless::CaptureFrame(1);  // step 0
  screen->ShowPanel(PanelX, Bottom, panel.pixels(), 230, 178);
  const auto first = headless::CapturedFrame();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(RowShowsPanelRow(first, Bottom, 0)) << "only the top row, on the bottom line";
  EXPECT_TRUE(RowShowsSaved(first, before, Bottom - 1));
  for (int row = Bottom + 1; row < ScreenHeight; ++row) ASSERT_TRUE(RowShowsSaved(first, before, row));

  // Starts the present count again, so that 100 below means the hundredth present of the second
  // rise. The buffer kept in before still serves, since PatternedScreen draws the same pixels each
  // time.
  headless::Reset();
  auto again = PatternedScreen();
  headless::CaptureFrame(100);  // step 99: the top 100 rows
  again->ShowPanel(PanelX, Bottom, panel.pixels(), 230, 178);
  const auto middle = headless::CapturedFrame();
  EXPECT_TRUE(RowShowsPanelRow(middle, Bottom - 99, 0));
  EXPECT_TRUE(RowShowsPanelRow(middle, Bottom, 99));
  EXPECT_TRUE(RowShowsSaved(middle, before, Bottom - 100));
}

TEST(Panel, SinksRowByRowRestoringWhatItLeaves) {
  auto screen = PatternedScreen();
  const auto before = screen->backBuffer();
  const TestImage panel = MakePanel(230, 178);
  screen->ShowPanel(PanelX, Bottom, panel.pixels(), 230, 178);  // rows 63 to 240

  // Presents 1 to 179 were the rise; the descent's step s is present 180 + s.
  // After step 89 the panel's top 89 rows stand on rows 152 to 240.
  headless::CaptureFrame(179 + 89 + 1);
  screen->HidePanel();
  const auto frame = headless::CapturedFrame();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(RowShowsPanelRow(frame, 152, 0));
  EXPECT_TRUE(RowShowsPanelRow(frame, 240, 88));
  // The 89 rows the panel has left, from its old top down to the row above its new one.
  for (int row = 63; row <= 151; ++row) ASSERT_TRUE(RowShowsSaved(frame, before, row)) << row;
  for (int row = Bottom + 1; row < ScreenHeight; ++row) ASSERT_TRUE(RowShowsSaved(frame, before, row)) << row;
}

TEST(Panel, ASecondPanelSavesTheScreenWithTheFirstOnIt) {
  auto screen = PatternedScreen();
  const TestImage first = MakePanel(230, 178);
  const TestImage second = MakePanel(230, 153);
  screen->ShowPanel(PanelX, Bottom, first.pixels(), 230, 178);
  const auto withFirst = screen->backBuffer();
  // The second panel rests on rows 88 to 240, inside the first's 63 to 240, so one hide must bring
  // back the first panel's rows there and not the bare pattern.
  screen->ShowPanel(PanelX, Bottom, second.pixels(), 230, 153);
  screen->HidePanel();
  EXPECT_EQ(screen->backBuffer(), withFirst);
}

}  // namespace
