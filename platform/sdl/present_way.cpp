// The reading of TOLVANE_SDL_PRESENT (present_way.h).
#include "platform/sdl/present_way.h"

#include <cstring>

namespace sdl {

PresentSetting ReadPresentSetting(const char* value) {
  if (value == nullptr || *value == '\0' || std::strcmp(value, "framebuffer") == 0) {
    return {PresentWay::Framebuffer, true};
  }
  if (std::strcmp(value, "renderer") == 0) return {PresentWay::Renderer, true};
  return {PresentWay::Framebuffer, false};
}

}  // namespace sdl
