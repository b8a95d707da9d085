// The board and the line rule.
#include "rules/board.h"

#include "rules/board_painter.h"

std::array<std::int32_t, BoardCells> Board{};
std::int32_t LineLimit = 5;
std::int32_t AnimationsOn = 1;
std::uint8_t EffectsOn = 0;
RunRecordData RunRecord{};

namespace {

constexpr std::size_t CellIndex(int cx, int cy) { return static_cast<std::size_t>(cx * BoardSide + cy); }

struct DirectionPair {
  int dcx, dcy;
};

// The order matters: a call removes the lines through a cell in this order,
// and the painter is told in the same order.
constexpr DirectionPair DirectionPairs[] = {
    {-1, 0},   // the row, removed left to right
    {0, -1},   // the column, removed top to bottom
    {-1, +1},  // the diagonal rising to the right, removed from its lower-left end
    {-1, -1},  // the diagonal falling to the right, removed from its upper-left end
};

// Like cells beyond (cx, cy) in the direction (dcx, dcy), up to the first
// cell of another state or the edge of the board.
int CountLike(int cx, int cy, int dcx, int dcy, std::int32_t state) {
  int count = 0;
  while (CellIs(cx + (count + 1) * dcx, cy + (count + 1) * dcy, state)) ++count;
  return count;
}

}  // namespace

int CellIs(int cx, int cy, std::int32_t state) {
  if (cx < 0 || cx >= BoardSide || cy < 0 || cy >= BoardSide) return 0;
  return Board[CellIndex(cx, cy)] == state ? 1 : 0;
}

int MeasureRun(int cx, int cy, int dcx, int dcy) {
  const std::int32_t state = CellAt(cx, cy);
  const int forward = CountLike(cx, cy, dcx, dcy, state);
  const int backward = CountLike(cx, cy, -dcx, -dcy, state);
  // Each one-sided count includes the cell itself, so the measure is one more
  // than the run's length; callers compare it with LineLimit + 1.
  const int measure = forward + backward + 2;
  if (measure < LineLimit + 1) return 0;
  RunRecord = {cx + forward * dcx, cy + forward * dcy, -dcx, -dcy};
  return measure;
}

int LongestRun(int cx, int cy) {
  for (const DirectionPair& pair : DirectionPairs) {
    const int measure = MeasureRun(cx, cy, pair.dcx, pair.dcy);
    if (measure >= LineLimit + 1) return measure;
  }
  return 1;
}

int PlaceAndClear(std::int32_t state, int cx, int cy) {
  const int passes = LineLimit - 1;
  if (passes <= 0) return 0;

  int linesFound = 0;
  int cellsRemoved = 0;
  for (int pass = 0; pass < passes; ++pass) {
    // The cell goes back to state before each pass: a removal empties it, and
    // the lines through it in the later direction pairs must still be found.
    SetCell(cx, cy, state);
    const int measure = LongestRun(cx, cy);
    if (measure < LineLimit + 1) continue;

    PaintBlock(cx, cy);
    ++linesFound;
    const int length = measure - 1;
    for (int i = 0; i < length; ++i) {
      const int rx = RunRecord.startCx;
      const int ry = RunRecord.startCy;
      if (EffectsOn && AnimationsOn) {
        PlayVanish(rx, ry);
      } else {
        PaintCell(rx, ry);
      }
      SetCell(rx, ry, CellEmpty);
      RunRecord.startCx += RunRecord.stepCx;
      RunRecord.startCy += RunRecord.stepCy;
    }
    cellsRemoved += length;
  }
  if (linesFound > 0) SetCell(cx, cy, CellEmpty);
  return cellsRemoved;
}

std::int32_t CellAt(int cx, int cy) { return Board[CellIndex(cx, cy)]; }

void SetCell(int cx, int cy, std::int32_t state) { Board[CellIndex(cx, cy)] = state; }

void ClearBoard() { Board.fill(CellEmpty); }
