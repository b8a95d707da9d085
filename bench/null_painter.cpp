// A board painter that draws nothing, so the benchmarks time the rules alone.
#include "rules/board_painter.h"

void PaintBlock(int, int) {}
void PaintCell(int, int) {}
void PlayVanish(int, int) {}
void PlayAppear(int, int) {}
