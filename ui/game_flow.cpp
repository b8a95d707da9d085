// The game's flow: starting, stopping, the next level, game over and exit.
#include "ui/game_flow.h"

#include "display/drawing.h"
#include "display/message_panel.h"
#include "display/screen.h"
#include "images/catalogue.h"
#include "rules/board.h"
#include "rules/game.h"
#include "rules/level.h"
#include "rules/track.h"
#include "ui/control_panel.h"
#include "ui/window.h"


void ReleaseStartStop() {
  if (!StartStopHeld) return;
  StartStopHeld = false;
  DrawPlainImage(StartStopUpImage, StartStopUpImageId, 5, 245);
  if (GameRunning) {
    // The answer rectangles were set by the pen-down on the button.
    ShowMessagePanel(StopConfirmPanelImage, StopConfirmPanelImageId);
    PanelOpen = true;
    StopPending = true;
    return;
  }
  StartGame();
}

void StartGame() {
  ClearBoard();
  Level = 1;
  GenerateLevel();  // repaints every cell over whatever the board area showed
  GameRunning = true;
  ShowLevelCounter(Level);
  ScoreBase = 0;
  Score = LargestGroup();
  ShowScoreCounter(Score);
}

void AdvanceLevel() {
  if (!NextLevelPending) return;
  ++Level;
  GenerateLevel();
  NextLevelPending = false;
  ShowLevelCounter(Level);
  // The score goes on from what the completed level banked.
  Score = LargestGroup() + ScoreBase;
  ShowScoreCounter(Score);
}

void ExitIfConfirmed() {
  if (!ExitPending) return;
  const bool yes = AnswerYes;
  ExitPending = false;
  if (!yes) return;
  AnswerYes = false;
  // The close may hide the window on its way; that focus loss is ours.
  IgnoreFocusLoss = true;
  PostMessageW(MainWindow, WM_CLOSE, 0, 0);
}

void StopIfConfirmed() {
  if (!StopPending) return;
  const bool yes = AnswerYes;
  StopPending = false;
  if (!yes) return;
  AnswerYes = false;
  GameRunning = false;
  ClearBoard();
  // Nothing is presented until the counters: the stopped board appears at once.
  DrawEmptyGrid();
  LoadPackedImage(AppInstance, StoppedImageId, StoppedImage);
  AppScreen->DrawImage(10, 10, StoppedImage.pixels, StoppedImage.width, StoppedImage.height);
  Level = 0;
  ShowLevelCounter(Level);
  ScoreBase = 0;
  Score = 0;
  ShowScoreCounter(Score);
}

void EndGame() {
  if (!GameOverPending) return;
  GameOverPending = false;
  GameRunning = false;
  // Nothing is drawn: the last position and the counters stay as they were.
  ClearBoard();
}
