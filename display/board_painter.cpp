// The board painter: shows each change of a board cell on the screen at once.
// The cell pitch is taken from the ground image, so the board follows the art.
#include "rules/board_painter.h"

#include "display/screen.h"
#include "images/catalogue.h"
#include "rules/board.h"

namespace {

LONG CellLeft(int cx) { return cx * CellImage.width; }
LONG CellTop(int cy) { return cy * CellImage.height; }

// Plays a strip of square frames, each on a clean ground tile. A strip the
// loaders left empty (missing or refused) has no frames to play.
void PlayInCell(const Image& strip, int cx, int cy) {
  const LONG frames = strip.width > 0 ? strip.height / strip.width : 0;
  AppScreen->PlayStrip(CellLeft(cx), CellTop(cy), strip.pixels, CellImage.pixels, strip.width, strip.width, frames);
}

}  // namespace

void PaintBlock(int cx, int cy) {
  if (CellAt(cx, cy) != CellBlock) return;
  // The block sits one pixel inside its cell; its white corners let the ground show.
  AppScreen->DrawImage(CellLeft(cx) + 1, CellTop(cy) + 1, BlockImage.pixels, BlockImage.width, BlockImage.height);
  AppScreen->Present();
}

void PaintCell(int cx, int cy) {
  const Image& ground = CellAt(cx, cy) == CellRock ? RockImage : CellImage;
  AppScreen->DrawImage(CellLeft(cx), CellTop(cy), ground.pixels, ground.width, ground.height);
  AppScreen->Present();
}

// The last frame stays in the cell until the cell is painted again.
void PlayVanish(int cx, int cy) { PlayInCell(VanishStrip, cx, cy); }

void PlayAppear(int cx, int cy) {
  PlayInCell(AppearStrip, cx, cy);
  PaintBlock(cx, cy);
}
