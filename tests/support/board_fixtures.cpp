// Board set-up and reference checks for the rules tests.
#include "tests/support/board_fixtures.h"

#include <algorithm>
#include <queue>


namespace {

bool OnBoard(int cx, int cy) { return cx >= 0 && cx < BoardSide && cy >= 0 && cy < BoardSide; }

}  // namespace


void PutBlocks(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) SetCell(c.cx, c.cy, CellBlock);
}

void PutRocks(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) SetCell(c.cx, c.cy, CellRock);
}

void FillRandomly(std::mt19937& random, double blockChance, double rockChance) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (std::int32_t& cell : Board) {
    const double roll = unit(random);
    cell = roll < blockChance ? CellBlock : roll < blockChance + rockChance ? CellRock : CellEmpty;
  }
}

std::string BoardPicture() {
  std::string picture = "\n";
  for (int cy = 0; cy < BoardSide; ++cy) {
    for (int cx = 0; cx < BoardSide; ++cx) {
      switch (CellAt(cx, cy)) {
        case CellEmpty: picture += '.'; break;
        case CellBlock: picture += '#'; break;
        case CellRock: picture += 'R'; break;
        case CellMarked: picture += 'm'; break;
        default: picture += '?'; break;
      }
    }
    picture += '\n';
  }
  return picture;
}

std::vector<int> GroupSizes() {
  std::array<bool, BoardCells> seen{};
  std::vector<int> sizes;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      if (CellAt(cx, cy) != CellBlock || seen[static_cast<std::size_t>(cx * BoardSide + cy)]) continue;
      int size = 0;
      std::queue<Cell> frontier;
      frontier.push({cx, cy});
      seen[static_cast<std::size_t>(cx * BoardSide + cy)] = true;
      while (!frontier.empty()) {
        const Cell c = frontier.front();
        frontier.pop();
        ++size;
        for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
          const Cell n{c.cx + step.cx, c.cy + step.cy};
          if (!OnBoard(n.cx, n.cy) || CellAt(n.cx, n.cy) != CellBlock) continue;
          auto& mark = seen[static_cast<std::size_t>(n.cx * BoardSide + n.cy)];
          if (mark) continue;
          mark = true;
          frontier.push(n);
        }
      }
      sizes.push_back(size);
    }
  }
  return sizes;
}

int LongestStraightRun() {
  int longest = 0;
  for (int cx = 0; cx < BoardSide; ++cx) {
    for (int cy = 0; cy < BoardSide; ++cy) {
      for (const Cell step : {Cell{1, 0}, Cell{0, 1}, Cell{1, 1}, Cell{1, -1}}) {
        int run = 0;
        while (OnBoard(cx + run * step.cx, cy + run * step.cy) &&
               CellAt(cx + run * step.cx, cy + run * step.cy) == CellBlock) {
          ++run;
        }
        longest = std::max(longest, run);
      }
    }
  }
  return longest;
}
