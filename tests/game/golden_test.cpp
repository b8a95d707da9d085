// Golden pictures, where a picture is the point: the start screen, a level,
// and each message panel at rest. Set TOLVANE_UPDATE_GOLDEN=1 to rewrite them
// after a deliberate change of the art or the layout, then look at them.
#include <cstdlib>

#include "tests/game/game_fixture.h"
#include "tools/rc/art.h"
#include "tools/replay/screen_png.h"

namespace {

// Plays one input script per case and compares the screen it leaves with a stored 240 by 320
// picture, pixel by pixel in 16-bit colour. The case's name is both the PNG's file name and the
// test's suffix. Blocks to feed are handed over before the script is played, since playing it runs
// the program. With the environment variable set, the same run writes the picture instead of
// comparing it.
struct GoldenCase {
  std::string name;
  std::vector<Cell> levelOne;  // fed blocks, or empty for the seed's own level
  std::string script;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class Golden : public Game, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(Golden, MatchesItsPicture) {
  const GoldenCase& c = GetParam();
  // An empty list means "feed nothing", so a case cannot ask for a level without blocks.
  if (!c.levelOne.empty()) FeedLevelOne(c.levelOne);
  Play(c.script, 20261215);
  const std::string path = std::string(TOLVANE_GOLDEN_DIR) + "/" + c.name + ".png";

  if (std::getenv("TOLVANE_UPDATE_GOLDEN") != nullptr) {
    ASSERT_EQ(replay::WriteScreenPng(path, replay::CurrentFrame(), true), "");
    // Skipping also leaves the test here, so a fresh picture is not compared with itself and
    // counted as a pass.
    GTEST_SKIP() << "rewrote " << path;
  }

  const ArtPixels golden = ReadPng(path);
  // The indexing below assumes exactly this size; a smaller picture would be read past its end.
  ASSERT_EQ(golden.width, 240);
  ASSERT_EQ(golden.height, 320);
  int differing = 0;
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      const std::uint8_t* rgba = &golden.rgba[static_cast<std::size_t>((y * 240 + x) * 4)];
      // The PNG has 8 bits a channel and the screen 5, 6 and 5, so the low bits go before
      // comparing: (218, 227, 185) becomes 27, 56, 23, or 0xDF17. Alpha is ignored.
      const auto expected =
          static_cast<std::uint16_t>(((rgba[0] >> 3) << 11) | ((rgba[1] >> 2) << 5) | (rgba[2] >> 3));
      // The count rises at each mismatch, but only the first five are reported one by one.
      if (Pixel(x, y) != expected && differing++ < 5) {
        ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels that differ from " << path;
}

const std::vector<Cell> TwoGroups = {{0, 0}, {1, 0}, {5, 5}};
const std::vector<Cell> FourInARow = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 9}, {9, 11}};
const std::vector<Cell> AlmostATrack = {{0, 0}, {1, 0}, {3, 0}};

INSTANTIATE_TEST_SUITE_P(
    Game, Golden,
    ::testing::Values(GoldenCase{"start_screen", {}, ""},
                      GoldenCase{"level_one", {}, "tap 50 250\n"},
                      GoldenCase{"help_panel", {}, "tap 50 280\n"},
                      GoldenCase{"about_panel", {}, "tap 50 305\n"},
                      GoldenCase{"exit_confirmation", TwoGroups, "tap 50 250\ntap 220 305\n"},
                      GoldenCase{"stop_confirmation", TwoGroups, "tap 50 250\ntap 50 250\n"},
                      GoldenCase{"game_over_panel", FourInARow, "tap 50 250\ntap 90 10\n"},
                      GoldenCase{"next_level_panel", AlmostATrack, "tap 50 250\ntap 50 10\n"},
                      GoldenCase{"stopped", TwoGroups, "tap 50 250\ntap 50 250\ntap 50 200\n"}),
    [](const ::testing::TestParamInfo<GoldenCase>& testCase) { return testCase.param.name; });

}  // namespace
