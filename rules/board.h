// The playing board and the line rule: a 12x12 grid of cells, and the removal
// of every straight run of LineLimit or more like cells through a cell just set.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int BoardSide = 12;
inline constexpr int BoardCells = BoardSide * BoardSide;

// Cell states. No other value is ever stored in the board.
inline constexpr std::int32_t CellEmpty = 0;   // free: the player may place a block here
inline constexpr std::int32_t CellBlock = 2;   // a block, placed or seeded
inline constexpr std::int32_t CellMarked = 3;  // a block marked by a flood; never outlives one
inline constexpr std::int32_t CellRock = 8;    // an obstacle; never placed by the player, never cleared by a line

// Cell (cx, cy), column cx from the left and row cy from the top, is element
// cx * 12 + cy: the board is stored column by column.
extern std::array<std::int32_t, BoardCells> Board;

extern std::int32_t LineLimit;     // a straight run of this many like cells is a line (5)
extern std::int32_t AnimationsOn;  // nonzero: vanishing and appearing blocks are animated (1)
extern std::uint8_t EffectsOn;     // level generation clears it while it seeds, so seeded lines vanish silently

// Where MeasureRun found a line and how to walk it for removal.
struct RunRecordData {
  std::int32_t startCx, startCy;  // the end of the run in the measured direction: removed first
  std::int32_t stepCx, stepCy;    // from one removed cell to the next
};
extern RunRecordData RunRecord;  // written by MeasureRun when it finds a line, read by PlaceAndClear

// 1 when (cx, cy) lies on the board and holds state, else 0. The two
// coordinates are tested separately, so the board never wraps from the
// bottom of one column to the top of the next.
int CellIs(int cx, int cy, std::int32_t state);

// Measures the straight run of like cells through (cx, cy) along +-(dcx, dcy).
// Returns 0 when it is shorter than LineLimit; otherwise fills RunRecord and
// returns the run's length plus one.
int MeasureRun(int cx, int cy, int dcx, int dcy);

// Measures the four direction pairs (row, column, rising diagonal, falling
// diagonal) and returns the first measure that forms a line, or 1 for none.
int LongestRun(int cx, int cy);

// Sets (cx, cy) to state and removes every line through it, telling the board
// painter about each removed cell. Returns the number of cells removed, with
// (cx, cy) counted once per line; 0 when there was no line.
int PlaceAndClear(std::int32_t state, int cx, int cy);

// Plain access for the rest of the game. Coordinates must lie on the board.
std::int32_t CellAt(int cx, int cy);
void SetCell(int cx, int cy, std::int32_t state);
void ClearBoard();  // every cell CellEmpty
