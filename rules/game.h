// The state of the game as a whole: whether a game runs, the score, and the
// outcomes that wait for the player to close their message panel.
#pragma once

#include <cstdint>

extern bool GameRunning;           // a game is under way: board taps place blocks
extern std::int32_t Score;         // the score shown: ScoreBase plus the largest group
extern std::int32_t ScoreBase;     // the score banked when the last level was completed
extern bool GameOverPending;       // a line was made; the game ends once its panel is closed
extern bool NextLevelPending;      // the track is complete; the next level comes once its panel is closed
extern bool StopPending;           // the stop confirmation is up; its answer decides
extern bool ExitPending;           // the exit confirmation is up; its answer decides
