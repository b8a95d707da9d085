// The window's icon: pixels handed over by the program's start-up glue, put on
// the window when it exists.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/common/resource_table.h"
#include "platform/sdl/backend.h"

namespace sdl {

namespace {

int iconWidth = 0;
int iconHeight = 0;
std::vector<std::uint32_t> iconPixels;  // ARGB, rows top first; empty: the system's default icon

}  // namespace

bool SetWindowIcon(int width, int height, const std::uint32_t* argb) {
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || argb == nullptr) return false;
  iconWidth = width;
  iconHeight = height;
  iconPixels.assign(argb, argb + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ApplyWindowIcon();
  return true;
}

void UseClassIcon(HICON icon) {
  // The group holds its images smallest first; the largest looks best when
  // the desktop scales it.
  const std::span<const IconImage> images = IconImages(icon);
  if (images.empty()) return;
  const IconImage& largest = images.back();
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(largest.width) * static_cast<std::size_t>(largest.height));
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const BYTE* rgba = largest.rgba + 4 * i;
    argb[i] = (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
  }
  SetWindowIcon(largest.width, largest.height, argb.data());
}

void ApplyWindowIcon() {
  if (state.window == nullptr || iconPixels.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels.data(), iconWidth, iconHeight, 32,
                                                            iconWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(state.window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

}  // namespace sdl
