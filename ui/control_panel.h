// The stylus: pen-downs go to the open panel, or to the board and the five
// buttons; pen-ups perform the held buttons' actions and then the game's
// deferred actions.
#pragma once

#include "platform/platform.h"

// A button hit by a pen-down whose pen-up has not been handled yet.
extern bool StartStopHeld;
extern bool CloseHeld;
extern bool HelpHeld;
extern bool AboutHeld;
extern bool MinimizeHeld;

void OnPenDown(LONG x, LONG y);
// The position is not used: a button acts on release wherever the pen is lifted.
void OnPenUp(LONG x, LONG y);

// Each presses its button if (x, y) hits it: shows the pressed image and
// sets the answer rectangles of the panel its release may open.
bool PressStartStop(LONG x, LONG y);
bool PressClose(LONG x, LONG y);
bool PressHelp(LONG x, LONG y);
bool PressAbout(LONG x, LONG y);
bool PressMinimize(LONG x, LONG y);

// Each acts only when its button is held: shows the raised image and
// performs the button's action. ReleaseStartStop belongs to the game flow.
void ReleaseClose();
void ReleaseHelp();
void ReleaseAbout();
void ReleaseMinimize();
