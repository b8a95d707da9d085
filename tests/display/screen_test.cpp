// The Screen: pixel writers, the display check with its messages, and Present.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/display_fixtures.h"

namespace {

// Checks Screen's conversion of pixels, its verdict on a display, its orientation call and its
// copying to display memory. The headless backend holds the settings a Screen meets and the
// records it leaves, so settings come before the call that reads them and records are inspected
// after it. The display cases are table rows run through one test body. The pixel tests call a
// writer through a member pointer on a pixel stored as a spare byte, blue, green, red, and join
// the two bytes it writes with the low byte first.
std::uint16_t Written(Screen& screen, BOOL (Screen::*writer)(BYTE*, const BYTE*), BYTE first, Rgb c) {
  const BYTE pixel[4] = {first, c.b, c.g, c.r};
  BYTE out[2] = {0xAA, 0xAA};
  (screen.*writer)(out, pixel);
  return static_cast<std::uint16_t>(out[0] | (out[1] << 8));
}

TEST(PixelWriters, ConvertByCuttingEachChannelToItsTopBits) {
  struct Case {
    Rgb colour;
    std::uint16_t as555, as565;
  };
  // For {0x12, 0x34, 0x56} in 5-6-5 the channels become 2, 13 and 10, which pack to 0x11AA; 5-5-5
  // keeps one green bit less, giving 6 and 0x08CA. {7, 3, 7} becomes 0 because nothing is rounded
  // up.
  const Case cases[] = {
      {{255, 0, 0}, 0x7C00, 0xF800},     {{0, 255, 0}, 0x03E0, 0x07E0}, {{0, 0, 255}, 0x001F, 0x001F},
      {{255, 255, 255}, 0x7FFF, 0xFFFF}, {{128, 128, 128}, 0x4210, 0x8410}, {{0x12, 0x34, 0x56}, 0x08CA, 0x11AA},
      {{7, 3, 7}, 0x0000, 0x0000},       {{0, 0, 0}, 0x0000, 0x0000},
  };
  headless::Reset();
  Screen screen(nullptr);
  for (const Case& c : cases) {
    // The result must not depend on the pixel's first byte.
    for (const BYTE first : {BYTE{0}, BYTE{0x5A}, BYTE{0xFF}}) {
      EXPECT_EQ(Written(screen, &Screen::WritePixel555, first, c.colour), c.as555)
          << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
      EXPECT_EQ(Written(screen, &Screen::WritePixel565, first, c.colour), c.as565)
          << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
    }
  }
  // Low byte first: pure red in 5-6-5 is the bytes 00 F8.
  const BYTE red[4] = {0, 0, 0, 255};
  BYTE out[2] = {};
  screen.WritePixel565(out, red);
  EXPECT_EQ(out[0], 0x00);
  EXPECT_EQ(out[1], 0xF8);

  BYTE untouched[2] = {0x12, 0x34};
  EXPECT_EQ(screen.WriteNoPixel(untouched, red), TRUE);
  EXPECT_EQ(untouched[0], 0x12);
  EXPECT_EQ(untouched[1], 0x34);
}

constexpr const wchar_t* Depth = L"The display not less than 65536 colours is required.";
constexpr const wchar_t* Colour = L"The given coding of colour is not supported by the program.";
constexpr const wchar_t* Dimension = L"The given screen dimension is not supported by the program.";

struct DisplayCase {
  std::string name;
  GXDisplayProperties properties;
  // Answers for the message boxes in order; the last one serves for further boxes too, as in
  // ColourThenDimension.
  std::vector<int> boxResults;
  std::vector<std::wstring> messages;
  HRESULT status;
  // Index of the chosen pixel writer: 0 for 5-5-5, 1 for 5-6-5, -1 when none was chosen.
  int writer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in DisplayCase's namespace
// for a failing case to print its name.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class CheckDisplayCases : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(CheckDisplayCases, RefusesWhatItCannotDriveWithItsMessages) {
  const DisplayCase& c = GetParam();
  headless::Reset();
  headless::SetDisplayProperties(c.properties);
  headless::SetMessageBoxResults(c.boxResults);

  Screen screen(nullptr);
  EXPECT_EQ(screen.CheckDisplay(), c.status);
  EXPECT_EQ(screen.status(), c.status);
  EXPECT_EQ(screen.writerIndex(), c.writer);

  std::vector<std::wstring> shown;
  for (const headless::MessageBoxCall& box : headless::MessageBoxes()) {
    shown.push_back(box.text);
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_EQ(box.type, MB_OK);
  }
  EXPECT_EQ(shown, c.messages);
  if (!shown.empty()) {
    // messageResult holds the answer to the last box. With two boxes and one listed answer, min
    // gives 1 and the index is 0. boxResults must hold at least one answer, or the unsigned
    // subtraction wraps.
    const std::size_t last = std::min(shown.size(), c.boxResults.size()) - 1;
    EXPECT_EQ(screen.messageResult(), c.boxResults[last]);
  }
}

GXDisplayProperties Display(DWORD width, DWORD height, LONG depth, DWORD format, LONG xPitch = 2,
                            LONG yPitch = 480) {
  // The structure takes both pitches before the depth, unlike the parameters here. The defaults
  // are two bytes a pixel and 240 * 2 = 480 a row.
  return {width, height, xPitch, yPitch, depth, format};
}

// A depth failure ends the check at once, while format and dimension are both checked and may show
// two boxes. A refused size keeps the writer already chosen, so LandscapeIsRefused ends with 1.
// The status is E_OUTOFMEMORY when the last box returned 0 and E_FAIL for the other refusals, even
// if an earlier box returned 0. Case names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Screen, CheckDisplayCases,
    ::testing::Values(
        DisplayCase{"RGB565", Display(240, 320, 16, kfDirect565), {IDOK}, {}, S_OK, 1},
        DisplayCase{"RGB555", Display(240, 320, 16, kfDirect555), {IDOK}, {}, S_OK, 0},
        DisplayCase{"BothFormatsTake565", Display(240, 320, 16, kfDirect555 | kfDirect565), {IDOK}, {}, S_OK, 1},
        DisplayCase{"DeeperThan16BitsIsFine", Display(240, 320, 24, kfDirect565), {IDOK}, {}, S_OK, 1},
        DisplayCase{"Also888IsRefused", Display(240, 320, 16, kfDirect555 | kfDirect888), {IDOK}, {Colour}, E_FAIL, -1},
        DisplayCase{"NoFormatIsRefused", Display(240, 320, 16, 0), {IDOK}, {Colour}, E_FAIL, -1},
        DisplayCase{"LandscapeIsRefused", Display(320, 240, 16, kfDirect565, 2, 640), {IDOK}, {Dimension}, E_FAIL, 1},
        DisplayCase{"EightBitsShowsOnlyTheDepthMessage", Display(320, 240, 8, 0), {IDOK}, {Depth}, E_FAIL, -1},
        DisplayCase{"DepthBoxThatFailed", Display(240, 320, 8, kfDirect565), {0}, {Depth}, E_OUTOFMEMORY, -1},
        DisplayCase{"ColourThenDimension", Display(176, 220, 16, 0), {IDOK}, {Colour, Dimension}, E_FAIL, -1},
        DisplayCase{"LastBoxFailed", Display(176, 220, 16, 0), {IDOK, 0}, {Colour, Dimension}, E_OUTOFMEMORY, -1},
        DisplayCase{"OnlyAnEarlierBoxFailed", Display(176, 220, 16, 0), {0, IDOK}, {Colour, Dimension}, E_FAIL, -1},
        // Pitches other than the plain portrait layout would address pixels
        // outside the buffers, so they are refused like a wrong size.
        DisplayCase{"WidePixelPitch", Display(240, 320, 16, kfDirect565, 4, 960), {IDOK}, {Dimension}, E_FAIL, 1},
        DisplayCase{"PaddedRows", Display(240, 320, 16, kfDirect565, 2, 512), {IDOK}, {Dimension}, E_FAIL, 1},
        DisplayCase{"RowsBottomUp", Display(240, 320, 16, kfDirect565, 2, -480), {IDOK}, {Dimension}, E_FAIL, 1},
        DisplayCase{"Rotated", Display(240, 320, 16, kfDirect565, 640, -2), {IDOK}, {Dimension}, E_FAIL, 1}),
    [](const ::testing::TestParamInfo<DisplayCase>& testCase) { return testCase.param.name; });

TEST(ScreenOrientation, ARotatedDisplayIsSetBackToItsCurrentMode) {
  headless::Reset();
  Screen unrotated(nullptr);
  EXPECT_EQ(headless::OrientationChanges(), 0);

  headless::Reset();
  // Has to precede the constructor, which makes the orientation call.
  headless::SetOrientation(1);
  Screen rotated(nullptr);
  EXPECT_EQ(headless::OrientationChanges(), 1);
}

TEST(ScreenPresent, CopiesTheBackBufferOnlyWhileTheDisplayIsOpen) {
  auto screen = OpenTestScreen({10, 200, 30});
  screen->CloseDisplay();
  const auto before = headless::DisplayMemory();
  const auto backBuffer = screen->backBuffer();

  screen->Present();
  EXPECT_EQ(headless::Presents(), 0u);
  EXPECT_EQ(headless::DisplayMemory(), before);
  EXPECT_EQ(screen->backBuffer(), backBuffer);

  screen->OpenDisplay(nullptr);
  screen->Present();
  EXPECT_EQ(headless::Presents(), 1u);
  const std::vector<std::uint8_t> shown(headless::DisplayMemory().begin(),
                                        headless::DisplayMemory().begin() + ScreenBufferBytes);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), backBuffer.begin()));
  EXPECT_EQ(PixelAt(shown, 239, 319), Pixel565({10, 200, 30}));
}

}  // namespace
