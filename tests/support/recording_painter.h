// A board painter for tests: instead of drawing, it records each notification
// with the state the cell held when it arrived.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

enum class Paint { Block, Cell, Vanish, Appear };

struct PainterCall {
  Paint what;
  int cx, cy;
  std::int32_t state;  // the cell's state at the moment of the call

  bool operator==(const PainterCall&) const = default;
};

// Every notification since the last ClearPainterCalls, in order.
const std::vector<PainterCall>& PainterCalls();
void ClearPainterCalls();

void PrintTo(const PainterCall& call, std::ostream* os);
