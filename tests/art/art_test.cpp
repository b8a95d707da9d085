// Checks the art against the rules the game depends on: sizes, where white
// (transparent) may appear, the shared palette at its places, the panel frames,
// the answer buttons, and the order of frames and glyphs. Every check runs
// twice: on the committed PNGs, and on the pictures the program really holds
// (built from them, packed, and read back through its own loaders).
#include <png.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artkit/art_catalogue.h"
#include "tools/artkit/built_art.h"
#include "tools/rc/build.h"

namespace {

struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
};

void PrintTo(Rgb c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBoardGreen{218, 227, 185};
constexpr Rgb kGridLine{74, 74, 0};
constexpr Rgb kGold{186, 158, 73};
constexpr Rgb kLightLetters{242, 241, 208};
constexpr Rgb kCream{245, 241, 228};
constexpr Rgb kInk{96, 81, 36};
constexpr std::array<Rgb, 4> kBevel = {{{235, 227, 203}, {220, 206, 163}, {154, 131, 58}, {113, 96, 43}}};

// A picture as seen upright: (0, 0) is its top-left pixel.
struct Picture : UprightPicture {
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  Rgb at(int x, int y) const {
    const std::size_t i = offset(x, y);
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  int alpha(int x, int y) const { return rgba[offset(x, y) + 3]; }
};

// A committed PNG of resources/art; the window's icons are Icon<size>.
Picture LoadCommittedPng(const std::string& name) {
  const std::string path = std::string(TOLVANE_ART_DIR) + "/" + name + ".png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path;
    return p;
  }
  image.format = PNG_FORMAT_RGBA;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode " << path;
    p = Picture{};
  }
  return p;
}

// The same picture as the program holds it: a catalogue image through the
// program's loaders, or an image of its icon group for Icon<size>.
Picture LoadBuiltPicture(const std::string& name) {
  Picture p;
  if (name.starts_with("Icon")) {
    const int size = std::stoi(name.substr(4));
    for (UprightPicture& icon : LoadBuiltIcons(ArtIconGroupId))
      if (icon.width == size) static_cast<UprightPicture&>(p) = std::move(icon);
  } else if (const ArtEntry* entry = FindArt(name)) {
    static_cast<UprightPicture&>(p) = LoadBuiltImage(*entry);
  }
  if (p.width == 0) ADD_FAILURE() << "the program holds no usable " << name;
  return p;
}

// Where the pictures of one run of the checks come from.
struct PictureSource {
  const char* name;
  Picture (*load)(const std::string& name);
};

void PrintTo(const PictureSource& source, std::ostream* os) { *os << source.name; }

class Artwork : public ::testing::TestWithParam<PictureSource> {
 protected:
  static Picture load(const std::string& name) { return GetParam().load(name); }
};

INSTANTIATE_TEST_SUITE_P(CommittedPng, Artwork, ::testing::Values(PictureSource{"the committed PNGs", LoadCommittedPng}));
INSTANTIATE_TEST_SUITE_P(BuiltResources, Artwork, ::testing::Values(PictureSource{"the built resources", LoadBuiltPicture}));

TEST(ArtRoundTrip, TheProgramHoldsEveryPictureExactlyAsCommitted) {
  std::vector<std::string> names;
  for (const ArtEntry& e : ArtCatalogue) names.emplace_back(e.name);
  // The table holds the icons a window shows; the larger ones only the Windows program's icon file.
  for (int size : ArtIconSizes) {
    if (size <= LargestTableIcon) names.push_back("Icon" + std::to_string(size));
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Picture committed = LoadCommittedPng(name), built = LoadBuiltPicture(name);
    EXPECT_EQ(built.width, committed.width);
    EXPECT_EQ(built.height, committed.height);
    EXPECT_TRUE(built.rgba == committed.rgba);
  }
}

int count(const Picture& p, Rgb c, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += p.at(x, y) == c ? 1 : 0;
  return n;
}
int count(const Picture& p, Rgb c) { return count(p, c, 0, 0, p.width, p.height); }

bool dark(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 110; }

TEST_P(Artwork, EveryPictureHasItsSizeAndWhiteOnlyWhereTransparent) {
  for (const ArtEntry& e : ArtCatalogue) {
    SCOPED_TRACE(e.name);
    const Picture p = load(e.name);
    ASSERT_EQ(p.width, e.width);
    ASSERT_EQ(p.height, e.height);
    const int whites = count(p, kWhite);
    switch (e.white) {
      case ArtWhite::kNone:
        EXPECT_EQ(whites, 0);
        break;
      case ArtWhite::kBlockCorners:
        EXPECT_EQ(whites, 48);
        break;
      case ArtWhite::kStripSurround:
        EXPECT_GT(whites, p.width * p.height / 2);
        break;
    }
  }
}

TEST_P(Artwork, BoardBlockIsWhiteOnlyInItsFourCornersTwelveEach) {
  const Picture p = load("BlockImage");
  ASSERT_EQ(p.width, 18);
  EXPECT_EQ(count(p, kWhite, 0, 0, 9, 9), 12);
  EXPECT_EQ(count(p, kWhite, 9, 0, 18, 9), 12);
  EXPECT_EQ(count(p, kWhite, 0, 9, 9, 18), 12);
  EXPECT_EQ(count(p, kWhite, 9, 9, 18, 18), 12);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.at(k == 1 || k == 3 ? 17 : 0, k >= 2 ? 17 : 0), kWhite);
  // The ball fills the middle, edge to edge.
  EXPECT_NE(p.at(9, 0), kWhite);
  EXPECT_NE(p.at(0, 9), kWhite);
  EXPECT_NE(p.at(17, 9), kWhite);
  EXPECT_NE(p.at(9, 17), kWhite);
}

TEST_P(Artwork, BoardCellAndRockCarryTheGridOnTheirRightColumnAndBottomRow) {
  for (const char* name : {"CellImage", "RockImage"}) {
    SCOPED_TRACE(name);
    const Picture p = load(name);
    ASSERT_EQ(p.width, 20);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(p.at(19, i), kGridLine) << "row " << i;
      EXPECT_EQ(p.at(i, 19), kGridLine) << "column " << i;
    }
    EXPECT_EQ(p.at(0, 0), kBoardGreen);
    EXPECT_EQ(p.at(18, 0), kBoardGreen);
    EXPECT_EQ(p.at(0, 18), kBoardGreen);
  }
  EXPECT_EQ(count(load("CellImage"), kBoardGreen), 19 * 19);
}

// The four-pixel frame: ring k (from the outside) in bevel shade k along each framed edge.
void expect_bevel(const Picture& p, bool bottom) {
  for (int k = 0; k < 4; ++k) {
    for (int x = k; x < p.width - k; ++x) EXPECT_EQ(p.at(x, k), kBevel[static_cast<std::size_t>(k)]) << "top ring " << k;
    const int last = bottom ? p.height - k : p.height;
    for (int y = k; y < last; ++y) {
      EXPECT_EQ(p.at(k, y), kBevel[static_cast<std::size_t>(k)]) << "left ring " << k << " row " << y;
      EXPECT_EQ(p.at(p.width - 1 - k, y), kBevel[static_cast<std::size_t>(k)]) << "right ring " << k << " row " << y;
    }
    if (bottom) {
      for (int x = k; x < p.width - k; ++x) EXPECT_EQ(p.at(x, p.height - 1 - k), kBevel[static_cast<std::size_t>(k)]);
    }
  }
}

struct PanelCase {
  const char* name;
  std::vector<std::array<int, 4>> buttons;  // left, top, right, bottom: inclusive picture coordinates
};

const std::vector<PanelCase>& panel_cases() {
  static const std::vector<PanelCase> cases = {
      {"HelpPanelImage", {{196, 215, 218, 229}}},
      {"AboutPanelImage", {{196, 215, 218, 229}}},
      {"GameOverPanelImage", {{74, 136, 142, 159}}},
      {"NextLevelPanelImage", {{77, 104, 145, 127}}},
      {"ExitConfirmPanelImage", {{29, 128, 97, 151}, {137, 128, 205, 151}}},
      {"StopConfirmPanelImage", {{29, 128, 97, 151}, {137, 128, 205, 151}}},
  };
  return cases;
}

TEST_P(Artwork, MessagePanelsAreCreamFramedOnThreeSidesWithInkText) {
  for (const PanelCase& c : panel_cases()) {
    SCOPED_TRACE(c.name);
    const Picture p = load(c.name);
    ASSERT_EQ(p.width, 230);
    expect_bevel(p, false);
    // No frame along the bottom: the panel rises out of the control panel there.
    EXPECT_EQ(p.at(10, p.height - 1), kCream);
    EXPECT_EQ(p.at(4, p.height - 1), kCream);
    EXPECT_GT(count(p, kCream), p.width * p.height / 2);
    EXPECT_GT(count(p, kInk), 50);
  }
}

TEST_P(Artwork, AnswerButtonsFillExactlyTheirPlaces) {
  for (const PanelCase& c : panel_cases()) {
    for (const auto& [left, top, right, bottom] : c.buttons) {
      SCOPED_TRACE(std::string(c.name) + " button at x " + std::to_string(left));
      const Picture p = load(c.name);
      // The dark pixels near the button span exactly its rectangle...
      int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
      for (int y = top - 4; y <= bottom + 4; ++y)
        for (int x = left - 4; x <= right + 4; ++x)
          if (dark(p.at(x, y))) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      EXPECT_EQ(x0, left);
      EXPECT_EQ(y0, top);
      EXPECT_EQ(x1, right);
      EXPECT_EQ(y1, bottom);
      // ...and fill most of it, round the label.
      int filled = 0;
      for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) filled += dark(p.at(x, y)) ? 1 : 0;
      EXPECT_GT(filled, (right - left + 1) * (bottom - top + 1) / 2);
      if (right - left > 30) {
        EXPECT_GT(count(p, kLightLetters, left, top, right + 1, bottom + 1), 10);
      }
    }
  }
}

TEST_P(Artwork, TitleAndLandscapeAreFramedOnAllFourSides) {
  for (const char* name : {"TitleImage", "StoppedImage"}) {
    SCOPED_TRACE(name);
    const Picture p = load(name);
    ASSERT_EQ(p.width, 220);
    expect_bevel(p, true);
  }
  const Picture title = load("TitleImage");
  EXPECT_EQ(title.at(10, 110), kCream);
  EXPECT_GT(count(title, kInk), 100);
}

TEST_P(Artwork, ControlPanelBackgroundIsGoldUnderItsTopBevelAndDarkOutline) {
  const Picture p = load("PanelImage");
  ASSERT_EQ(p.width, 240);
  for (int k = 0; k < 4; ++k)
    for (int x = 0; x < 240; ++x) EXPECT_EQ(p.at(x, k), kBevel[static_cast<std::size_t>(k)]);
  EXPECT_EQ(p.at(120, 40), kGold);
  EXPECT_EQ(p.at(1, 40), kGold);
  EXPECT_TRUE(dark(p.at(0, 40)));
  EXPECT_TRUE(dark(p.at(239, 40)));
  EXPECT_TRUE(dark(p.at(120, 79)));
}

TEST_P(Artwork, ControlPanelPiecesStandOnGoldWithLightLetters) {
  for (const char* name : {"StartStopUpImage", "StartStopDownImage", "HelpUpImage", "HelpDownImage", "AboutUpImage",
                           "AboutDownImage", "LevelLabelImage", "ScoreLabelImage", "LogoImage", "MinimizeUpImage",
                           "MinimizeDownImage", "CloseUpImage", "CloseDownImage"}) {
    SCOPED_TRACE(name);
    const Picture p = load(name);
    ASSERT_GT(p.width, 0);
    EXPECT_EQ(p.at(0, 0), kGold);
    EXPECT_EQ(p.at(p.width - 1, p.height - 1), kGold);
    EXPECT_GT(count(p, kLightLetters), 8);
  }
  // A pressed button looks different from the raised one.
  for (const char* stem : {"StartStop", "Help", "About", "Minimize", "Close"}) {
    const Picture up = load(std::string(stem) + "UpImage"), down = load(std::string(stem) + "DownImage");
    EXPECT_NE(up.rgba, down.rgba) << stem;
  }
}

TEST_P(Artwork, CounterBlankGlyphIsOnTopAndMatchesTheCounterWindow) {
  const Picture frame = load("CounterFrameImage");
  const Picture font = load("DigitFont");
  ASSERT_EQ(frame.width, 60);
  ASSERT_EQ(font.height, 264);
  // Four glyph places from (2, 2) inside the window: all cream, like the blank glyph.
  EXPECT_EQ(count(frame, kCream, 2, 2, 58, 26), 56 * 24);
  EXPECT_EQ(count(font, kCream, 0, 0, 14, 24), 14 * 24);
  // The frame itself is dark outside and light inside.
  EXPECT_TRUE(dark(frame.at(0, 14)));
  EXPECT_TRUE(dark(frame.at(59, 14)));
  EXPECT_FALSE(dark(frame.at(1, 14)));
}

TEST_P(Artwork, CounterDigitsRunFromZeroAtTheBottomUpToNine) {
  const Picture font = load("DigitFont");
  ASSERT_EQ(font.height, 264);
  // Glyph g seen upright starts at row (10 - g) * 24.
  auto glyph = [&](int g) {
    std::vector<Rgb> px;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 14; ++x) px.push_back(font.at(x, (10 - g) * 24 + y));
    return px;
  };
  auto ink = [&](int g) { return count(font, kInk, 0, (10 - g) * 24, 14, (11 - g) * 24); };
  auto marked = [&](int g) { return 14 * 24 - count(font, kCream, 0, (10 - g) * 24, 14, (11 - g) * 24); };
  for (int g = 0; g <= 9; ++g) {
    EXPECT_GT(ink(g), 15) << "digit " << g;
    for (int h = g + 1; h <= 10; ++h) EXPECT_NE(glyph(g), glyph(h)) << g << " and " << h;
  }
  // The eight is the heaviest figure, heavier than the one and the seven; the
  // zero is hollow in the middle and inked at both sides.
  EXPECT_GT(marked(8), marked(1));
  EXPECT_GT(marked(8), marked(7));
  EXPECT_GT(marked(0), marked(1));
  const int middle = 10 * 24 + 12;
  EXPECT_EQ(font.at(7, middle), kCream);
  EXPECT_TRUE(dark(font.at(2, middle)) || dark(font.at(3, middle)));
  EXPECT_TRUE(dark(font.at(11, middle)) || dark(font.at(10, middle)));
}

// Frame f of a strip, seen upright, is the f-th square from the bottom.
int frame_top(int f) { return (14 - f) * 20; }

int covered(const Picture& strip, int f) { return 400 - count(strip, kWhite, 0, frame_top(f), 20, frame_top(f) + 20); }

TEST_P(Artwork, StripsEveryFrameLeavesTheGridLinesShowing) {
  for (const char* name : {"AppearStrip", "VanishStrip"}) {
    SCOPED_TRACE(name);
    const Picture p = load(name);
    ASSERT_EQ(p.height, 300);
    for (int f = 0; f < 15; ++f) {
      const int top = frame_top(f);
      EXPECT_GT(covered(p, f), 0) << "frame " << f;
      EXPECT_EQ(count(p, kWhite, 0, top + 19, 20, top + 20), 20) << "frame " << f;
      EXPECT_EQ(count(p, kWhite, 19, top, 20, top + 20), 20) << "frame " << f;
      EXPECT_EQ(count(p, kWhite, 0, top, 20, top + 1), 20) << "frame " << f;
      EXPECT_EQ(count(p, kWhite, 0, top, 1, top + 20), 20) << "frame " << f;
    }
  }
}

TEST_P(Artwork, StripsAppearGrowsFromASpeckToTheBlock) {
  const Picture strip = load("AppearStrip");
  const Picture block = load("BlockImage");
  ASSERT_EQ(strip.height, 300);
  EXPECT_LE(covered(strip, 0), 16);
  EXPECT_LT(covered(strip, 0), covered(strip, 10));
  EXPECT_LT(covered(strip, 10), covered(strip, 14));
  // The last frame is the block, one pixel in from the cell's sides.
  const int top = frame_top(14);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) EXPECT_EQ(strip.at(x + 1, top + y + 1), block.at(x, y)) << x << ", " << y;
}

TEST_P(Artwork, StripsVanishShrinksTheOrangeBallThenGrowsABlueOne) {
  const Picture strip = load("VanishStrip");
  ASSERT_EQ(strip.height, 300);
  auto centre = [&](int f) { return strip.at(10, frame_top(f) + 10); };
  EXPECT_GT(centre(0).r, centre(0).b);
  EXPECT_LE(covered(strip, 7), 16);
  EXPECT_LE(covered(strip, 8), 16);
  EXPECT_GT(centre(14).b, centre(14).r);
  for (int f = 8; f < 14; ++f) EXPECT_LT(covered(strip, f), covered(strip, f + 1)) << "frame " << f;
  EXPECT_GT(covered(strip, 14), 180);  // nearly fills the cell
}

// An icon: a tile of the desert, opaque inside, with orange sky above pale ground.
void ExpectDesertIcon(const Picture& p, int size) {
  ASSERT_EQ(p.width, size);
  ASSERT_EQ(p.height, size);
  EXPECT_EQ(p.alpha(size / 2, size / 2), 255);
  EXPECT_EQ(p.alpha(size / 2, 1), 255);
  const Rgb sky = p.at(size / 2, size / 8), ground = p.at(size / 8, size * 7 / 8);
  EXPECT_GT(sky.r, sky.b + 60);
  EXPECT_GT(ground.g, sky.g);
}

TEST_P(Artwork, IconsAreOpaqueLandscapesAtEverySize) {
  for (int size : ArtIconSizes) {
    if (GetParam().load == LoadBuiltPicture && size > LargestTableIcon) continue;  // not in the table
    SCOPED_TRACE(size);
    ExpectDesertIcon(load("Icon" + std::to_string(size)), size);
  }
}

// The browser build's app icons are committed beside the rest of the art but
// not held by the program, so only their PNGs are checked.
TEST(WebAppIcons, AreTheDesertTileAt192And512WithClearCorners) {
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    const Picture p = LoadCommittedPng("icon-" + std::to_string(size));
    ExpectDesertIcon(p, size);
    if (p.width != size) continue;
    EXPECT_EQ(p.alpha(0, 0), 0);
    EXPECT_EQ(p.alpha(size - 1, size - 1), 0);
  }
}

// The mean colour of a square of a picture.
Rgb mean(const Picture& p, int x0, int y0, int x1, int y1) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const Rgb c = p.at(x, y);
      r += c.r, g += c.g, b += c.b;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

int brightness(Rgb c) { return c.r + c.g + c.b; }

// On the board a rock must never pass for a block: it is a stone pyramid, far
// less orange than the ball, whose faces take the board's light from the top left.
TEST_P(Artwork, RockIsAStonePyramidUnlikeTheBlockLitFromTheTopLeft) {
  const Picture rock = load("RockImage"), block = load("BlockImage");
  ASSERT_EQ(rock.width, 20);
  ASSERT_EQ(block.width, 18);
  const Rgb stone = mean(rock, 3, 3, 16, 16), ball = mean(block, 4, 4, 14, 14);
  EXPECT_GT(ball.r - ball.b, 100);
  EXPECT_LT(stone.r - stone.b, 50) << "the rock is as orange as a block";
  // A face seen from above: a patch halfway between the apex and the middle of each side.
  const Rgb upper = mean(rock, 8, 4, 11, 6), left = mean(rock, 4, 8, 6, 11);
  const Rgb right = mean(rock, 13, 8, 15, 11), lower = mean(rock, 8, 13, 11, 15);
  for (const Rgb lit : {upper, left})
    for (const Rgb shaded : {right, lower}) EXPECT_GT(brightness(lit), brightness(shaded) + 90);
}

}  // namespace
