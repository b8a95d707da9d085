// Groups of blocks found by marking sweeps over the board: no queue, no
// allocation, the marks kept in the cells themselves.
#include "rules/track.h"

#include "rules/board.h"

namespace {

bool HasMarkedNeighbour(int cx, int cy) {
  return CellIs(cx - 1, cy, CellMarked) || CellIs(cx, cy - 1, CellMarked) ||
         CellIs(cx + 1, cy, CellMarked) || CellIs(cx, cy + 1, CellMarked);
}

// One pass in column order. A mark made here counts at once for the cells
// visited after it, so marks spread right and down within a sweep and left
// and up only in later sweeps. Returns whether it marked anything.
bool MarkingSweep() {
  bool marked = false;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      if (CellAt(cx, cy) == CellBlock && HasMarkedNeighbour(cx, cy)) {
        SetCell(cx, cy, CellMarked);
        marked = true;
      }
    }
  }
  return marked;
}

// Marks exactly the group of the block at (cx, cy).
void FloodFrom(int cx, int cy) {
  SetCell(cx, cy, CellMarked);
  while (MarkingSweep()) {
  }
}

int CountCells(std::int32_t state) {
  int count = 0;
  for (const std::int32_t cell : Board) count += cell == state ? 1 : 0;
  return count;
}

void RestoreMarks() {
  for (std::int32_t& cell : Board) {
    if (cell == CellMarked) cell = CellBlock;
  }
}

}  // namespace

int TrackComplete() {
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      if (CellAt(cx, cy) != CellBlock) continue;
      // The first block in column order seeds the flood; the track is whole
      // when the flood leaves no block unmarked.
      FloodFrom(cx, cy);
      const int complete = CountCells(CellBlock) == 0 ? 1 : 0;
      RestoreMarks();
      return complete;
    }
  }
  return 1;
}

int LargestGroup() {
  int best = 0;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      // Every block seeds a flood of its own, also when its group was already
      // counted: the groups are the same, so the best count is too.
      if (CellAt(cx, cy) != CellBlock) continue;
      FloodFrom(cx, cy);
      const int count = CountCells(CellMarked);
      if (count > best) best = count;
      RestoreMarks();
    }
  }
  return best;
}
