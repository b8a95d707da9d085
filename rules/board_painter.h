// What the rules tell the board painter. The rules change the board and call
// these after each visible change; the painter reads the cell from Board at
// the moment of the call, never changes the board, and returns once the change
// is on screen. The game links the real painter; tests link a recording one.
#pragma once

// Shows the block in (cx, cy) if the cell holds one; otherwise does nothing.
void PaintBlock(int cx, int cy);

// Shows the cell's empty ground, or its rock; a block in it is painted over.
void PaintCell(int cx, int cy);

// Plays the vanish animation in (cx, cy).
void PlayVanish(int cx, int cy);

// Plays the appear animation in (cx, cy), then shows the block as PaintBlock does.
void PlayAppear(int cx, int cy);
