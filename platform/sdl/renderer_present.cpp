// The second way of showing the picture, for where SDL gives the window no
// framebuffer of its own (macOS's Cocoa driver, with SDL's emulation of one
// turned off in window.cpp): an SDL renderer, whichever SDL picks, and one
// streaming 240x320 texture drawn at the same whole factor and place as the
// framebuffer path draws the frame, scaled nearest so each picture pixel stays a
// crisp square, with black margins. TOLVANE_SDL_PRESENT=renderer chooses it
// anywhere, for the tests and the present-cost measurement.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/sdl/backend.h"
#include "platform/sdl/texture_rows.h"

namespace sdl {

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;

// What the texture holds, so a present sends only the rows that changed (a
// pressed button is a few rows; a help panel's slide step a band of them).
std::array<std::uint16_t, ImageWidth * ImageHeight> uploaded{};
bool uploadedKnown = false;

bool MakeTexture() {
  // 8 bits a channel, widened here: the pictures stay exactly those of the
  // framebuffer path, whatever a GPU would make of 5-6-5 itself.
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ImageWidth,
                              ImageHeight);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  uploadedKnown = false;
  return true;
}

// Sends the frame's changed rows (all of them into a new texture).
bool Upload(const std::uint16_t* frame) {
  const RowSpan rows = uploadedKnown ? ChangedRows(frame, uploaded.data()) : RowSpan{0, ImageHeight};
  if (rows.end == rows.first) return true;
  const SDL_Rect area{0, rows.first, ImageWidth, rows.end - rows.first};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
  WidenRows(frame, rows, static_cast<std::uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(texture);
  std::copy(frame + rows.first * ImageWidth, frame + rows.end * ImageWidth, uploaded.begin() + rows.first * ImageWidth);
  uploadedKnown = true;
  return true;
}

}  // namespace

bool StartRendererPresent(SDL_Window* window) {
  StopRendererPresent(true);
  // Never vertical sync: a panel's slide presents up to 234 frames in 1.4 s,
  // each shown at once.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return false;
  if (!MakeTexture()) {
    StopRendererPresent(true);
    return false;
  }
  return true;
}

void StopRendererPresent(bool release) {
  // A window destroyed from outside takes its renderer's drawable with it;
  // releasing them then would only draw X errors, so they are left.
  if (release) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  }
  texture = nullptr;
  renderer = nullptr;
  uploadedKnown = false;
}

bool PresentingThroughRenderer() { return renderer != nullptr; }

void RendererTexturesLost() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
  uploadedKnown = false;
}

bool RendererOutputSize(int* width, int* height) {
  return renderer != nullptr && SDL_GetRendererOutputSize(renderer, width, height) == 0;
}

void ShowThroughRenderer(const std::uint16_t* frame) {
  if (renderer == nullptr || (texture == nullptr && !MakeTexture())) return;
  if (!Upload(frame)) return;
  int width = 0, height = 0;
  if (!RendererOutputSize(&width, &height)) return;
  const Placement place = PlaceImage(width, height);
  if (width < ImageWidth * place.scale || height < ImageHeight * place.scale) return;  // smaller than the image
  // The whole window each time: what a renderer shows after a present is
  // not kept for the next. The margins are cleared only where there are
  // any (a software renderer would fill the whole window for nothing).
  const SDL_Rect target{place.x, place.y, ImageWidth * place.scale, ImageHeight * place.scale};
  if (target.w != width || target.h != height) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, &target);
  SDL_RenderPresent(renderer);
}

}  // namespace sdl
