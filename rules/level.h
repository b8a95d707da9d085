// Level generation: the board a level starts from, laid out from the draws of
// the platform's generator in a fixed order, so a seed always gives the same game.
#pragma once

#include <cstdint>

extern std::int32_t Level;  // the current level, 1 in a game's first; set by the game flow

// Empties the board, drops Level - 1 rocks, seeds blocks on about one free cell
// in three (each through the line rule), then repaints every cell. Sets
// EffectsOn to 1 if it seeded a block. Takes 2 * (Level - 1) + 144 draws for
// Level >= 2 and 144 otherwise.
void GenerateLevel();
