// The SDL backend's display: the program draws into a 240x320 RGB565 frame
// that GXEndDraw uploads to a streaming texture and shows at once. Display
// settings report an unrotated screen; message boxes are SDL's own.
#include <array>
#include <cstdint>

#include "platform/sdl/backend_state.h"
#include "platform/common/image_placement.h"
#include "platform/sdl/present_log.h"
#include "platform/sdl/wide_text.h"

namespace sdl_backend {

namespace {

constexpr LONG PixelBytes = 2;
constexpr LONG RowBytes = ImageWidth * PixelBytes;

bool displayOpen = false;
bool frameBegun = false;
std::array<std::uint8_t, ImageWidth * ImageHeight * PixelBytes> frame{};

}  // namespace

void ResetDisplay() {
  displayOpen = false;
  frameBegun = false;
}

}  // namespace sdl_backend

GXDisplayProperties GXGetDisplayProperties() {
  return {sdl_backend::ImageWidth, sdl_backend::ImageHeight, sdl_backend::PixelBytes, sdl_backend::RowBytes, 16,
          kfDirect565};
}

int GXOpenDisplay(HWND, DWORD) {
  sdl_backend::displayOpen = true;
  sdl_backend::OpenPresentLog();
  return 1;
}

int GXCloseDisplay() {
  if (!sdl_backend::displayOpen) return 0;
  sdl_backend::displayOpen = false;
  return 1;
}

void* GXBeginDraw() {
  if (!sdl_backend::displayOpen) return nullptr;
  sdl_backend::frameBegun = true;
  return sdl_backend::frame.data();
}

int GXEndDraw() {
  if (!sdl_backend::frameBegun) return 0;
  sdl_backend::frameBegun = false;
  if (sdl_backend::state.texture == nullptr) return 0;
  SDL_UpdateTexture(sdl_backend::state.texture, nullptr, sdl_backend::frame.data(), sdl_backend::RowBytes);
  sdl_backend::ShowFrame();
  sdl_backend::NotePresent();
  return 1;
}

LONG ChangeDisplaySettingsEx(LPCWSTR, DEVMODEW* mode, HWND, DWORD flags, void*) {
  // A desktop window is never rotated, and the program has no business
  // changing the desktop's mode: report portrait, change nothing.
  if (mode != nullptr && (flags & CDS_TEST) && (mode->dmFields & DM_DISPLAYORIENTATION)) {
    mode->dmDisplayOrientation = DMDO_0;
  }
  return 0;
}

BOOL EnumDisplaySettings(LPCWSTR, DWORD, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  mode->dmDisplayOrientation = DMDO_0;
  return TRUE;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT) {
  SDL_Window* parent = sdl_backend::IsOurs(owner) ? sdl_backend::state.window : nullptr;
  const std::string message = sdl_backend::Utf8FromWide(text);
  const std::string title = sdl_backend::Utf8FromWide(caption);
  return SDL_ShowSimpleMessageBox(0, title.c_str(), message.c_str(), parent) == 0 ? IDOK : 0;
}
