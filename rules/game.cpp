// The state of the game as a whole, all false and zero when the program starts.
#include "rules/game.h"

bool GameRunning = false;
std::int32_t Score = 0;
std::int32_t ScoreBase = 0;
bool GameOverPending = false;
bool NextLevelPending = false;
bool StopPending = false;
bool ExitPending = false;
