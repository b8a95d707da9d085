// Placing a block: the one rule that also draws, since it is the player's move.
#include "rules/placement.h"

#include "display/drawing.h"
#include "display/message_panel.h"
#include "images/catalogue.h"
#include "rules/board.h"
#include "rules/board_painter.h"
#include "rules/game.h"
#include "rules/track.h"

namespace {

constexpr RECT BoardArea{0, 0, 240, 240};
constexpr LONG CellSide = 20;
// Each OK answers over the whole button as drawn (x 79-147, y 199-222 and
// x 82-150, y 192-215) and wherever it answered before, so no tap on the
// button's own edge goes unheard.
constexpr RECT GameOverOk{79, 199, 148, 225};
constexpr RECT NextLevelOk{82, 192, 151, 216};

// Both panels have a single button, so Yes and No are the same rectangle.
void RaisePanel(Image& panel, WORD id, const RECT& ok) {
  ConfirmRect = ok;
  DeclineRect = ok;
  ShowMessagePanel(panel, id);
  PanelOpen = true;
}

}  // namespace

void OnBoardTap(LONG x, LONG y) {
  if (PtInRect(&BoardArea, {x, y}) && GameRunning) PlaceBlock(x / CellSide, y / CellSide);
}

void PlaceBlock(int cx, int cy) {
  if (CellAt(cx, cy) != CellEmpty) return;
  SetCell(cx, cy, CellBlock);

  const int removed = PlaceAndClear(CellBlock, cx, cy);
  if (removed < LineLimit) {
    // The counter changes before the new block is shown.
    Score = LargestGroup() + ScoreBase;
    ShowScoreCounter(Score);
    if (AnimationsOn) {
      PlayAppear(cx, cy);
    } else {
      PaintBlock(cx, cy);
    }
  } else {
    // A line: the game is lost. The score stays as it was before the move.
    RaisePanel(GameOverPanelImage, GameOverPanelImageId, GameOverOk);
    GameOverPending = true;
  }

  // The track test runs on the board the move left, line or not.
  if (TrackComplete()) {
    ScoreBase = Score;
    RaisePanel(NextLevelPanelImage, NextLevelPanelImageId, NextLevelOk);
    NextLevelPending = true;
  }
}
