// The Screen: the program's one drawing surface. It keeps a 240x320 image of
// the screen in the display's own 16-bit format, draws images into it, slides
// message panels over it, and copies it to the display in one piece.
#pragma once

#include <array>
#include <cstddef>

#include "platform/platform.h"

inline constexpr int ScreenWidth = 240;
inline constexpr int ScreenHeight = 320;
inline constexpr std::size_t ScreenBufferBytes = ScreenWidth * ScreenHeight * 2;

class Screen {
 public:
  using Buffer = std::array<BYTE, ScreenBufferBytes>;

  // Learns the display's orientation and properties and tests its depth; the
  // outcome is in Status. Shows "Error" message boxes for what it refuses.
  explicit Screen(HWND window);

  // Selects the pixel writer for the display's format and refuses displays it
  // cannot drive, with a message box for each reason. Returns Status.
  HRESULT CheckDisplay();

  BOOL OpenDisplay(HWND window);
  BOOL CloseDisplay();

  // Copies the whole back buffer to the display; a closed display gets nothing.
  BOOL Present();

  // Pixel writers: one 4-byte image pixel (unused, blue, green, red) to one
  // 16-bit display pixel, low byte first. The image pixel's first byte is ignored.
  BOOL WritePixel555(BYTE* destination, const BYTE* pixel);
  BOOL WritePixel565(BYTE* destination, const BYTE* pixel);
  BOOL WriteNoPixel(BYTE* destination, const BYTE* pixel);

  // Draws an image with its top-left corner at (x, y), white transparent.
  // Draws into the back buffer only; the caller presents.
  BOOL DrawImage(LONG x, LONG y, const BYTE* pixels, LONG width, LONG height);

  // Plays frameCount frames of a strip at (x, y), each composed on a clean
  // copy of the tile, presented and held for 20 ms.
  BOOL PlayStrip(LONG x, LONG y, const BYTE* strip, const BYTE* tile, LONG width, LONG frameHeight,
                 LONG frameCount);

  // Shows value right-aligned in four glyph places from (x, y), 0 as blank,
  // and presents.
  BOOL DrawCounter(LONG x, LONG y, const BYTE* font, LONG glyphWidth, LONG glyphHeight, LONG value);

  // Slides a panel up out of row y (its bottom row) at column x, saving the
  // screen beneath; HidePanel slides it back down and restores that screen.
  void ShowPanel(LONG x, LONG y, const BYTE* pixels, LONG width, LONG height);
  void HidePanel();

  // Read access for start-up, tests and tools.
  HRESULT status() const { return Status; }
  int writerIndex() const { return WriterIndex; }
  int messageResult() const { return MessageResult; }
  LONG panelY() const { return PanelY; }
  const GXDisplayProperties& displayProperties() const { return DisplayProps; }
  const Buffer& backBuffer() const { return BackBuffer; }

 private:
  using PixelWriter = BOOL (Screen::*)(BYTE* destination, const BYTE* pixel);

  // Records a refusal: Status becomes E_FAIL, or E_OUTOFMEMORY if the box
  // telling the player could not appear.
  void Refuse(LPCWSTR message);
  BOOL Write(BYTE* destination, const BYTE* pixel) { return (this->*Writers[WriterIndex])(destination, pixel); }
  BYTE* BackBufferAt(LONG x, LONG y);
  void CopyPanelRow(LONG panelRow, LONG screenRow);
  void RestoreRow(LONG screenRow);

  LONG PanelWidth = 0;   // the panel last shown: its width,
  LONG PanelHeight = 0;  // its height,
  LONG PanelX = 0;       // its left column
  LONG PanelY = 0;       // and its bottom row, moved down as it slides out
  DWORD Pixel555 = 0;    // where WritePixel555 assembles a display pixel
  DWORD Pixel565 = 0;    // where WritePixel565 assembles a display pixel
  PixelWriter Writers[3] = {};
  Buffer BackBuffer{};   // the image of the screen, in the display's format
  Buffer SavedBuffer{};  // the screen as it was before the open panel
  Buffer PanelBuffer{};  // the open panel, converted to display pixels
  void* FrameAddress = nullptr;  // display memory of the latest Present
  HRESULT Status = S_OK;
  GXDisplayProperties DisplayProps{};
  DEVMODEW DisplayMode{};
  int MessageResult = 0;   // what the last error box returned
  int WriterIndex = -1;    // entry of Writers in use; -1 for none
  bool Is240x320 = false;
};

// The program's one Screen: null until start-up creates it and after the
// window has closed.
extern Screen* AppScreen;
