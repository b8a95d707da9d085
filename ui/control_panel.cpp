// The control panel's buttons and the routing of pen events.
#include "ui/control_panel.h"

#include "display/drawing.h"
#include "display/message_panel.h"
#include "display/screen.h"
#include "images/catalogue.h"
#include "rules/game.h"
#include "rules/placement.h"
#include "ui/game_flow.h"
#include "ui/window.h"

bool StartStopHeld = false;
bool CloseHeld = false;
bool HelpHeld = false;
bool AboutHeld = false;
bool MinimizeHeld = false;

namespace {

constexpr RECT ConfirmationYes{34, 191, 103, 215};
constexpr RECT ConfirmationNo{142, 191, 211, 215};
constexpr RECT CornerCloseButton{180, 220, 230, 240};

struct Button {
  RECT hit;  // exactly the area of its image
  bool& held;
  Image& down;
  WORD downId;
  Image& up;
  WORD upId;
  const RECT* confirm;  // the answer rectangles of the panel its release may open,
  const RECT* decline;  // or none
};

Button StartStop{{5, 245, 105, 269}, StartStopHeld, StartStopDownImage, StartStopDownImageId,
                 StartStopUpImage, StartStopUpImageId, &ConfirmationYes, &ConfirmationNo};
Button Close{{211, 295, 235, 319}, CloseHeld, CloseDownImage, CloseDownImageId,
             CloseUpImage, CloseUpImageId, &ConfirmationYes, &ConfirmationNo};
Button Help{{5, 270, 105, 294}, HelpHeld, HelpDownImage, HelpDownImageId,
            HelpUpImage, HelpUpImageId, &CornerCloseButton, &CornerCloseButton};
Button About{{5, 295, 105, 319}, AboutHeld, AboutDownImage, AboutDownImageId,
             AboutUpImage, AboutUpImageId, &CornerCloseButton, &CornerCloseButton};
Button Minimize{{182, 295, 206, 319}, MinimizeHeld, MinimizeDownImage, MinimizeDownImageId,
                MinimizeUpImage, MinimizeUpImageId, nullptr, nullptr};

// The pressed image is only drawn; the idle refresh brings it to the display.
bool Press(Button& button, LONG x, LONG y) {
  if (!PtInRect(&button.hit, {x, y})) return false;
  if (button.confirm != nullptr) {
    ConfirmRect = *button.confirm;
    DeclineRect = *button.decline;
  }
  button.held = true;
  DrawPlainImage(button.down, button.downId, button.hit.left, button.hit.top);
  return true;
}

// Shows the raised image; true when the button was held and so must act.
bool Release(Button& button) {
  if (!button.held) return false;
  button.held = false;
  DrawPlainImage(button.up, button.upId, button.hit.left, button.hit.top);
  return true;
}

void OpenPanel(Image& panel, WORD id) {
  ShowMessagePanel(panel, id);
  PanelOpen = true;
}

}  // namespace

void OnPenDown(LONG x, LONG y) {
  if (PanelOpen) {
    // Only the panel's answer counts. Yes is tested first and No last, so a
    // panel whose two rectangles are one is always answered No.
    const POINT point{x, y};
    const bool yes = PtInRect(&ConfirmRect, point);
    const bool no = PtInRect(&DeclineRect, point);
    if (yes || no) {
      PanelOpen = false;
      AppScreen->HidePanel();
      if (yes) AnswerYes = true;
      if (no) AnswerYes = false;
    }
    return;
  }
  // The areas do not overlap, so at most one of these acts.
  OnBoardTap(x, y);
  PressStartStop(x, y);
  PressClose(x, y);
  PressHelp(x, y);
  PressAbout(x, y);
  PressMinimize(x, y);
}

void OnPenUp(LONG, LONG) {
  ReleaseStartStop();
  ReleaseClose();
  ReleaseHelp();
  ReleaseAbout();
  ReleaseMinimize();
  // The pen-up that opened a panel runs nothing more; the one after its answer runs all.
  if (PanelOpen) return;
  AdvanceLevel();
  ExitIfConfirmed();
  StopIfConfirmed();
  EndGame();
}

bool PressStartStop(LONG x, LONG y) { return Press(StartStop, x, y); }
bool PressClose(LONG x, LONG y) { return Press(Close, x, y); }
bool PressHelp(LONG x, LONG y) { return Press(Help, x, y); }
bool PressAbout(LONG x, LONG y) { return Press(About, x, y); }
bool PressMinimize(LONG x, LONG y) { return Press(Minimize, x, y); }

void ReleaseClose() {
  if (!Release(Close)) return;
  OpenPanel(ExitConfirmPanelImage, ExitConfirmPanelImageId);
  ExitPending = true;
  // A Yes whose pen-up never arrived is still standing: honour it at once.
  if (AnswerYes) PostMessageW(MainWindow, WM_CLOSE, 0, 0);
}

void ReleaseHelp() {
  if (Release(Help)) OpenPanel(HelpPanelImage, HelpPanelImageId);
}

void ReleaseAbout() {
  if (Release(About)) OpenPanel(AboutPanelImage, AboutPanelImageId);
}

void ReleaseMinimize() {
  if (!Release(Minimize)) return;
  // Hiding the window brings a focus loss of our own making; let it pass.
  IgnoreFocusLoss = true;
  AppScreen->CloseDisplay();
  SetWindowPos(MainWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
}
