// Board set-up and independent reference checks for the rules tests. The
// references are written the plain way (breadth-first search, a direct scan
// for straight runs) so that they share nothing with the code under test.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "rules/board.h"

struct Cell {
  int cx, cy;
  bool operator==(const Cell&) const = default;
};

// Resets every rule setting and the board to a known state, and forgets the
// recording painter's calls and any fed draws (tests/support/rules_reset.cpp,
// for the tests that link the recording painter).
void ResetRules();

void PutBlocks(const std::vector<Cell>& cells);
void PutRocks(const std::vector<Cell>& cells);

// Fills the board at random: each cell is a block with probability
// blockChance, else a rock with probability rockChance, else empty.
void FillRandomly(std::mt19937& random, double blockChance, double rockChance);

// The board drawn as text, top row first ('#' block, 'R' rock, '.' empty,
// 'm' marked), for failure messages.
std::string BoardPicture();

// Sizes of the side-connected groups of blocks, found by breadth-first search.
std::vector<int> GroupSizes();

// The longest straight run of blocks in any row, column or diagonal.
int LongestStraightRun();
