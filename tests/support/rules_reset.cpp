// Resetting the rules between tests that link the recording painter.
#include "platform/common/draw_feed.h"
#include "rules/level.h"
#include "tests/support/board_fixtures.h"
#include "tests/support/recording_painter.h"

void ResetRules() {
  ClearBoard();
  LineLimit = 5;
  AnimationsOn = 1;
  EffectsOn = 1;
  Level = 1;
  RunRecord = {};
  ClearPainterCalls();
  crt::ResetDraws();
}
