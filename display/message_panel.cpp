// The state of the message panel on screen.
#include "display/message_panel.h"

bool PanelOpen = false;
RECT ConfirmRect{};
RECT DeclineRect{};
bool AnswerYes = false;
