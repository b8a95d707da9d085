// Level generation.
#include "rules/level.h"

#include <algorithm>

#include "platform/platform.h"
#include "rules/board.h"
#include "rules/board_painter.h"

std::int32_t Level = 0;

namespace {

// A draw above this seeds a block: 10,923 of the 32,768 draws, about one in three.
constexpr int SeedThreshold = 21844;

// Scales a draw to a column or row: (12 * draw) div 32767. The largest draw
// would give 12, one past the board, so it is held on the last line; every
// other draw lands exactly where the formula puts it.
int DrawToLine(int draw) { return std::min(BoardSide * draw / crt::DrawMax, BoardSide - 1); }

void DropRocks() {
  for (std::int32_t i = 1; i < Level; ++i) {
    const int cx = DrawToLine(crt::rand());  // the column is drawn first,
    const int cy = DrawToLine(crt::rand());  // then the row
    SetCell(cx, cy, CellRock);
  }
}

void SeedBlocks() {
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      // Every cell takes its draw before its state is looked at, so the
      // sequence of draws does not depend on where the rocks fell.
      const int draw = crt::rand();
      if (draw > SeedThreshold && CellAt(cx, cy) == CellEmpty) {
        // A line made while seeding is cleared without its animation.
        EffectsOn = 0;
        PlaceAndClear(CellBlock, cx, cy);
        EffectsOn = 1;
      }
    }
  }
}

void RepaintBoard() {
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      PaintCell(cx, cy);
      PaintBlock(cx, cy);
    }
  }
}

}  // namespace

void GenerateLevel() {
  ClearBoard();
  DropRocks();
  SeedBlocks();
  RepaintBoard();
}
