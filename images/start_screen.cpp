// The start screen, composed once at start-up.
#include "images/start_screen.h"

#include "display/drawing.h"
#include "display/screen.h"
#include "images/catalogue.h"

int DrawStartScreen() {
  // Plain images point into the resources, so these records stay valid for
  // the whole run; the board painter and the counters draw from them.
  LoadPlainImage(AppInstance, BlockImageId, BlockImage);
  LoadPlainImage(AppInstance, AppearStripId, AppearStrip);
  LoadPlainImage(AppInstance, VanishStripId, VanishStrip);
  LoadPlainImage(AppInstance, DigitFontId, DigitFont);
  LoadPlainImage(AppInstance, RockImageId, RockImage);

  LoadPackedImage(AppInstance, PanelImageId, PanelImage);
  AppScreen->DrawImage(0, 240, PanelImage.pixels, PanelImage.width, PanelImage.height);

  DrawPlainImage(StartStopUpImage, StartStopUpImageId, 5, 245);
  DrawPlainImage(HelpUpImage, HelpUpImageId, 5, 270);
  DrawPlainImage(AboutUpImage, AboutUpImageId, 5, 295);
  DrawPlainImage(LevelLabelImage, LevelLabelImageId, 110, 244);
  DrawPlainImage(ScoreLabelImage, ScoreLabelImageId, 175, 244);
  DrawPlainImage(CounterFrameImage, CounterFrameImageId, 110, 266);
  DrawPlainImage(CounterFrameImage, CounterFrameImageId, 175, 266);
  DrawPlainImage(MinimizeUpImage, MinimizeUpImageId, 182, 295);
  DrawPlainImage(CloseUpImage, CloseUpImageId, 211, 295);
  DrawPlainImage(LogoImage, LogoImageId, 110, 297);

  DrawEmptyGrid();

  LoadPackedImage(AppInstance, TitleImageId, TitleImage);
  AppScreen->DrawImage(10, 10, TitleImage.pixels, TitleImage.width, TitleImage.height);
  return 1;
}
