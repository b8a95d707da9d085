// The recording board painter linked into the rules tests.
#include "tests/support/recording_painter.h"

#include "rules/board.h"
#include "rules/board_painter.h"

namespace {

std::vector<PainterCall> calls;

void Record(Paint what, int cx, int cy) { calls.push_back({what, cx, cy, CellAt(cx, cy)}); }

}  // namespace

const std::vector<PainterCall>& PainterCalls() { return calls; }

void ClearPainterCalls() { calls.clear(); }

void PrintTo(const PainterCall& call, std::ostream* os) {
  static constexpr const char* names[] = {"PaintBlock", "PaintCell", "PlayVanish", "PlayAppear"};
  *os << names[static_cast<int>(call.what)] << '(' << call.cx << ", " << call.cy << ") on state "
      << call.state;
}

void PaintBlock(int cx, int cy) { Record(Paint::Block, cx, cy); }
void PaintCell(int cx, int cy) { Record(Paint::Cell, cx, cy); }
void PlayVanish(int cx, int cy) { Record(Paint::Vanish, cx, cy); }
void PlayAppear(int cx, int cy) { Record(Paint::Appear, cx, cy); }
