// Whole-program tests: the real start-up, message loop and window procedure
// on the headless backend, driven by replay scripts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/board_fixtures.h"
#include "tools/replay/runner.h"

// Screen points of the controls, inside their rectangles.
namespace at {
inline constexpr const char* StartStop = "50 250";
inline constexpr const char* Help = "50 280";
inline constexpr const char* About = "50 305";
inline constexpr const char* Minimize = "190 305";
inline constexpr const char* Close = "220 305";
inline constexpr const char* Yes = "50 200";           // the confirmations' Yes
inline constexpr const char* No = "150 200";           // and No
inline constexpr const char* GameOverOk = "100 210";
inline constexpr const char* NextLevelOk = "100 200";
inline constexpr const char* PanelClose = "200 230";   // the help and about panels' close button
}  // namespace at

class Game : public ::testing::Test {
 protected:
  void SetUp() override { replay::ResetAll(); }
  void TearDown() override { replay::ResetAll(); }

  // Lays out level 1 with blocks on exactly these cells (listed in any order;
  // they must make no line), whatever the seed.
  static void FeedLevelOne(const std::vector<Cell>& blocks);

  // Runs the program with the script; returns what it left.
  replay::State Play(const std::string& script, std::uint32_t seed = 1234);

  // The centre of a board cell, as script coordinates.
  static std::string CellPoint(int cx, int cy);

  // The 16-bit pixel the program holds at (x, y).
  static std::uint16_t Pixel(int x, int y);
};
