// The game's flow: starting and stopping a game, the next level, the end of
// a lost game, and the exit. The actions behind message panels are deferred
// to the pen-up after the panel's answer.
#pragma once

// The release of Start/Stop: a new game, or the stop confirmation during one.
void ReleaseStartStop();
void StartGame();

// The deferred actions, run in this order by a pen-up while no panel is open.
// Each acts only if its pending flag is set, and clears it.
void AdvanceLevel();
void ExitIfConfirmed();
void StopIfConfirmed();
void EndGame();
