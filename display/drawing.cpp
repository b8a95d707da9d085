// The drawing steps the game repeats everywhere.
#include "display/drawing.h"

#include "display/screen.h"
#include "images/catalogue.h"

namespace {

constexpr LONG PanelLeft = 5;
constexpr LONG PanelBottom = 240;

void ShowCounter(LONG left, LONG value) {
  AppScreen->DrawCounter(left, CounterTop, DigitFont.pixels, DigitFont.width, CounterGlyphHeight, value);
}

}  // namespace

void DrawPlainImage(Image& image, WORD id, LONG x, LONG y) {
  LoadPlainImage(AppInstance, id, image);
  AppScreen->DrawImage(x, y, image.pixels, image.width, image.height);
}

void ShowMessagePanel(Image& panel, WORD id) {
  // A packed picture lives in the shared unpack buffer only until the next
  // unpack, so it is shown right away; the panel keeps its own converted copy.
  LoadPackedImage(AppInstance, id, panel);
  AppScreen->ShowPanel(PanelLeft, PanelBottom, panel.pixels, panel.width, panel.height);
}

void DrawEmptyGrid() {
  LoadPlainImage(AppInstance, CellImageId, CellImage);
  for (LONG cy = 0; cy < 12; ++cy) {
    for (LONG cx = 0; cx < 12; ++cx) {
      AppScreen->DrawImage(cx * CellImage.width, cy * CellImage.height, CellImage.pixels, CellImage.width,
                           CellImage.height);
    }
  }
}

void ShowLevelCounter(LONG value) { ShowCounter(LevelCounterLeft, value); }

void ShowScoreCounter(LONG value) { ShowCounter(ScoreCounterLeft, value); }
