// Message panels that rise out of a bottom line over the screen and sink back,
// restoring what they covered.
#include <cstring>

#include "display/screen.h"

namespace {

constexpr DWORD RiseStepMilliseconds = 6;
constexpr DWORD SinkStepMilliseconds = 4;

}  // namespace

// Panel row t, counted from the top, is stored row height - 1 - t, already in
// display pixels: one block copy puts it on the screen.
void Screen::CopyPanelRow(LONG panelRow, LONG screenRow) {
  const LONG rowBytes = PanelWidth * DisplayProps.cbxPitch;
  std::memcpy(BackBufferAt(PanelX, screenRow), PanelBuffer.data() + (PanelHeight - 1 - panelRow) * rowBytes,
              static_cast<std::size_t>(rowBytes));
}

void Screen::RestoreRow(LONG screenRow) {
  const LONG offset = screenRow * DisplayProps.cbyPitch;
  std::memcpy(BackBuffer.data() + offset, SavedBuffer.data() + offset,
              static_cast<std::size_t>(DisplayProps.cxWidth) * static_cast<std::size_t>(DisplayProps.cbxPitch));
}

void Screen::ShowPanel(LONG x, LONG y, const BYTE* pixels, LONG width, LONG height) {
  PanelWidth = width;
  PanelHeight = height;
  PanelX = x;
  PanelY = y;
  SavedBuffer = BackBuffer;

  // Converted once, opaque: white is a colour like any other on a panel.
  BYTE* destination = PanelBuffer.data();
  for (LONG i = 0; i < width * height; ++i) {
    Write(destination, pixels + 4 * i);
    destination += DisplayProps.cbxPitch;
  }

  // Step i shows the panel's top i + 1 rows, its top edge on row y - i.
  for (LONG step = 0; step < height; ++step) {
    for (LONG t = 0; t <= step; ++t) CopyPanelRow(t, y - step + t);
    Present();
    Sleep(RiseStepMilliseconds);
  }
  Present();
}

void Screen::HidePanel() {
  const LONG height = PanelHeight;
  // Step s draws the panel one row lower, leaving out what falls below the
  // bottom line, and restores the row its top edge has just left.
  for (LONG step = 0; step < height; ++step) {
    for (LONG t = 0; t < height - step; ++t) CopyPanelRow(t, PanelY - height + 1 + t);
    RestoreRow(PanelY - height);
    Present();
    ++PanelY;
    Sleep(SinkStepMilliseconds);
  }
  BackBuffer = SavedBuffer;
  Present();
}
