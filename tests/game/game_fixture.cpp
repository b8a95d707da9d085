// Whole-program test fixture.
#include "tests/game/game_fixture.h"

#include <algorithm>
#include <sstream>

#include "platform/common/draw_feed.h"

// Lays out boards, runs scripts and reads back pixels for the whole-program tests. The 144 draws
// go column by column, 30000 giving a block and 0 an empty cell, and must be fed before Play runs
// the program.
void Game::FeedLevelOne(const std::vector<Cell>& blocks) {
  std::vector<int> draws;
  for (int cx = 0; cx < 12; ++cx) {
    for (int cy = 0; cy < 12; ++cy) {
      const bool block = std::find(blocks.begin(), blocks.end(), Cell{cx, cy}) != blocks.end();
      draws.push_back(block ? 30000 : 0);
    }
  }
  crt::FeedDraws(draws);
}

replay::State Game::Play(const std::string& script, std::uint32_t seed) {
  std::istringstream input(script);
  const replay::Script parsed = replay::ParseScript(input);
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  return replay::Capture(replay::Run(seed, parsed.events));
}

std::string Game::CellPoint(int cx, int cy) {
  // Cells are 20 pixels square, so cell (2, 0) gives "50 10".
  return std::to_string(20 * cx + 10) + " " + std::to_string(20 * cy + 10);
}

std::uint16_t Game::Pixel(int x, int y) {
  const std::uint8_t* at = replay::CurrentFrame() + y * 480 + x * 2;
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
