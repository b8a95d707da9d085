// The message panel on screen and the taps that answer it.
#pragma once

#include "platform/platform.h"

extern bool PanelOpen;     // a panel is up: taps do nothing but answer it
extern RECT ConfirmRect;   // the open panel's Yes or OK button
extern RECT DeclineRect;   // its No button; equal to ConfirmRect on a one-button panel
extern bool AnswerYes;     // the last panel was closed with Yes; cleared by the action that reads it
