// The player's move: a tap on an empty board cell during a game places a block.
#pragma once

#include "platform/platform.h"

// A pen-down at (x, y): inside the board while a game runs, plays cell (x div 20, y div 20).
void OnBoardTap(LONG x, LONG y);

// Places a block in an empty cell, then applies the line rule, updates the
// score and shows the block, and raises the game-over or next-level panel.
void PlaceBlock(int cx, int cy);
