// The Screen's life: construction, the display check, opening, closing and
// presenting, and the pixel writers.
#include "display/screen.h"

#include <cstring>

Screen* AppScreen = nullptr;

namespace {

constexpr LPCWSTR DepthMessage = L"The display not less than 65536 colours is required.";
constexpr LPCWSTR CodingMessage = L"The given coding of colour is not supported by the program.";
constexpr LPCWSTR DimensionMessage = L"The given screen dimension is not supported by the program.";

}  // namespace

Screen::Screen(HWND window) {
  // Ask for the orientation; a rotated display is set back to its current mode.
  DisplayMode = {};
  DisplayMode.dmSize = sizeof(DEVMODEW);
  DisplayMode.dmFields = DM_DISPLAYORIENTATION;
  ChangeDisplaySettingsEx(nullptr, &DisplayMode, window, CDS_TEST, nullptr);
  if (DisplayMode.dmDisplayOrientation != DMDO_0) {
    EnumDisplaySettings(nullptr, ENUM_CURRENT_SETTINGS, &DisplayMode);
    DisplayMode.dmFields = DM_DISPLAYORIENTATION;
    ChangeDisplaySettingsEx(nullptr, &DisplayMode, nullptr, 0, nullptr);
  }

  DisplayProps = GXGetDisplayProperties();
  Is240x320 = DisplayProps.cxWidth == ScreenWidth && DisplayProps.cyHeight == ScreenHeight;
  Status = S_OK;
  WriterIndex = -1;
  if (DisplayProps.cBPP < 16) Refuse(DepthMessage);

  Writers[0] = &Screen::WritePixel555;
  Writers[1] = &Screen::WritePixel565;
  Writers[2] = &Screen::WriteNoPixel;
}

HRESULT Screen::CheckDisplay() {
  if (Status != S_OK) return Status;

  // Later flags override earlier ones: 5-6-5 wins over 5-5-5, and a display
  // that also claims 8-8-8 is not driven at all.
  if (DisplayProps.ffFormat & kfDirect555) WriterIndex = 0;
  if (DisplayProps.ffFormat & kfDirect565) WriterIndex = 1;
  if (DisplayProps.ffFormat & kfDirect888) WriterIndex = -1;
  if (WriterIndex < 0) Refuse(CodingMessage);

  // Drawing addresses the buffers with the display's pitches, and the panel
  // slides copy whole rows, so only the plain portrait layout fits them.
  const bool pitchesFit = DisplayProps.cbxPitch == 2 && DisplayProps.cbyPitch == 2 * ScreenWidth;
  if (!Is240x320 || !pitchesFit) Refuse(DimensionMessage);
  return Status;
}

void Screen::Refuse(LPCWSTR message) {
  Status = E_FAIL;
  MessageResult = MessageBoxW(nullptr, message, L"Error", MB_OK);
  if (MessageResult == 0) Status = E_OUTOFMEMORY;
}

BOOL Screen::OpenDisplay(HWND window) {
  GXOpenDisplay(window, GX_FULLSCREEN);
  return TRUE;
}

BOOL Screen::CloseDisplay() { return GXCloseDisplay() != 0 ? TRUE : FALSE; }

BOOL Screen::Present() {
  FrameAddress = nullptr;
  FrameAddress = GXBeginDraw();
  if (FrameAddress != nullptr) {
    std::memcpy(FrameAddress, BackBuffer.data(), BackBuffer.size());
    GXEndDraw();
  }
  return TRUE;
}

// The top bits of each channel, cut without rounding.
BOOL Screen::WritePixel555(BYTE* destination, const BYTE* pixel) {
  const DWORD blue = pixel[1], green = pixel[2], red = pixel[3];
  Pixel555 = (blue >> 3) | ((green >> 3) << 5) | ((red >> 3) << 10);
  destination[0] = static_cast<BYTE>(Pixel555 & 0xFF);
  destination[1] = static_cast<BYTE>((Pixel555 >> 8) & 0xFF);
  return TRUE;
}

BOOL Screen::WritePixel565(BYTE* destination, const BYTE* pixel) {
  const DWORD blue = pixel[1], green = pixel[2], red = pixel[3];
  Pixel565 = (blue >> 3) | ((green >> 2) << 5) | ((red >> 3) << 11);
  destination[0] = static_cast<BYTE>(Pixel565 & 0xFF);
  destination[1] = static_cast<BYTE>((Pixel565 >> 8) & 0xFF);
  return TRUE;
}

BOOL Screen::WriteNoPixel(BYTE*, const BYTE*) { return TRUE; }

BYTE* Screen::BackBufferAt(LONG x, LONG y) {
  return BackBuffer.data() + y * DisplayProps.cbyPitch + x * DisplayProps.cbxPitch;
}
