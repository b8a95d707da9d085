// Drawing images into the back buffer: whole images with white transparent,
// and animation strips played frame by frame over a ground tile.
#include "display/screen.h"

namespace {

constexpr std::ptrdiff_t PixelBytes = 4;

// Pure white is the transparent colour; the pixel's first byte plays no part.
bool IsWhite(const BYTE* pixel) { return pixel[1] == 255 && pixel[2] == 255 && pixel[3] == 255; }

constexpr DWORD StripFrameMilliseconds = 20;

}  // namespace

BOOL Screen::DrawImage(LONG x, LONG y, const BYTE* pixels, LONG width, LONG height) {
  const BYTE* source = pixels;
  // Rows are stored bottom row first.
  for (LONG row = 0; row < height; ++row) {
    BYTE* destination = BackBufferAt(x, y + height - 1 - row);
    for (LONG column = 0; column < width; ++column) {
      if (!IsWhite(source)) Write(destination, source);
      destination += DisplayProps.cbxPitch;
      source += PixelBytes;
    }
  }
  return TRUE;
}

BOOL Screen::PlayStrip(LONG x, LONG y, const BYTE* strip, const BYTE* tile, LONG width, LONG frameHeight,
                       LONG frameCount) {
  const BYTE* frame = strip;  // the frames follow each other in the strip
  for (LONG k = 0; k < frameCount; ++k) {
    const BYTE* ground = tile;  // every frame starts from a clean tile
    for (LONG row = 0; row < frameHeight; ++row) {
      BYTE* destination = BackBufferAt(x, y + frameHeight - 1 - row);
      for (LONG column = 0; column < width; ++column) {
        Write(destination, ground);
        if (!IsWhite(frame)) Write(destination, frame);
        destination += DisplayProps.cbxPitch;
        ground += PixelBytes;
        frame += PixelBytes;
      }
    }
    Present();
    Sleep(StripFrameMilliseconds);
  }
  return TRUE;
}
