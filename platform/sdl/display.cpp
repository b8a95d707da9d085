// The SDL backend's display: the program draws into a 240x320 RGB565 frame
// that GXEndDraw copies, enlarged by the window's whole factor, into the
// window's own framebuffer and shows at once. No renderer and no GPU context:
// on X11 that framebuffer is shared memory with the X server, and a 240x320
// game then needs about a tenth of the memory that OpenGL's stack would take.
// Where SDL gives no framebuffer, a renderer shows it (renderer_present.cpp).
// Message boxes are SDL's own; the display settings are common/'s.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/sdl/backend.h"
#include "platform/common/game_display.h"
#include "platform/common/frame_scaler.h"
#include "platform/common/image_placement.h"
#include "platform/common/present_log.h"
#include "platform/common/wide_text.h"

namespace sdl {

namespace {

using frame_scaler::ColourTable;

constexpr std::uint16_t White = 0xFFFF;

// The last frame presented, shown again when the window must be redrawn (an
// expose) while the program may be halfway through drawing the next one.
std::array<std::uint16_t, ImageWidth * ImageHeight> shownFrame = [] {
  std::array<std::uint16_t, ImageWidth * ImageHeight> white;
  white.fill(White);  // like the class's background brush, until the program presents
  return white;
}();

// The colour of every RGB565 value in the window's pixel format, made when the
// format is first seen (it changes only if the window's framebuffer does).
ColourTable colours;
Uint32 coloursFormat = SDL_PIXELFORMAT_UNKNOWN;

const ColourTable& ColoursFor(const SDL_PixelFormat* format) {
  if (coloursFormat != format->format) {
    for (unsigned value = 0; value < 65536; ++value) {
      colours[value] =
          SDL_MapRGB(format, game_display::Widen(value >> 11, 5), game_display::Widen((value >> 5) & 0x3F, 6),
                     game_display::Widen(value & 0x1F, 5));
    }
    coloursFormat = format->format;
  }
  return colours;
}

}  // namespace

void ResetDisplay() {
  game_display::Reset();
  shownFrame.fill(White);
}

void ShowFrame() {
  if (state.window == nullptr) return;
  if (PresentingThroughRenderer()) {  // no framebuffer here, or asked not to use it
    ShowThroughRenderer(shownFrame.data());
    return;
  }
  // The surface is the window's until its size changes; SDL then makes a new one.
  SDL_Surface* surface = SDL_GetWindowSurface(state.window);
  if (surface == nullptr) return;
  const int bytes = surface->format->BytesPerPixel;
  if (bytes < 2 || bytes > 4) return;  // palette screens are not supported
  const Placement place = PlaceImage(surface->w, surface->h);
  if (surface->w < ImageWidth * place.scale || surface->h < ImageHeight * place.scale) return;  // smaller than the image
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (place.x != 0 || place.y != 0 || surface->w != ImageWidth * place.scale) {
    // A window the window manager made larger: black around the centred image.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  frame_scaler::ScaleFrame(shownFrame.data(), place.scale, ColoursFor(surface->format), static_cast<std::uint8_t*>(surface->pixels),
             surface->pitch, bytes, place.x, place.y);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(state.window);
}

}  // namespace sdl

void game_display::Opened() { present_log::Open(); }

bool game_display::Present(const std::uint16_t* frame) {
  if (sdl::state.window == nullptr) return false;
  std::copy_n(frame, sdl::shownFrame.size(), sdl::shownFrame.begin());
  sdl::ShowFrame();
  if (present_log::Wanted()) present_log::Write(sdl::MonotonicMicroseconds());
  return true;
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT) {
  SDL_Window* parent = sdl::IsOurs(owner) ? sdl::state.window : nullptr;
  const std::string message = wide_text::Utf8FromWide(text);
  const std::string title = wide_text::Utf8FromWide(caption);
  return SDL_ShowSimpleMessageBox(0, title.c_str(), message.c_str(), parent) == 0 ? IDOK : 0;
}
