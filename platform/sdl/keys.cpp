// Mapping of SDL key codes to virtual-key codes: letters and digits by their
// upper-case characters, and the few named keys a keyboard shortcut may use.
#include "platform/sdl/keys.h"

namespace sdl {

namespace {

struct NamedKey {
  SDL_Keycode key;
  unsigned virtualKey;
};

constexpr NamedKey NamedKeys[] = {
    {SDLK_BACKSPACE, 0x08}, {SDLK_TAB, 0x09},    {SDLK_RETURN, 0x0D}, {SDLK_LSHIFT, 0x10}, {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11},     {SDLK_RCTRL, 0x11},  {SDLK_LALT, 0x12},   {SDLK_RALT, 0x12},   {SDLK_ESCAPE, 0x1B},
    {SDLK_SPACE, 0x20},     {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27},  {SDLK_DOWN, 0x28},
    {SDLK_DELETE, 0x2E},    {SDLK_EQUALS, 0xBB}, {SDLK_PLUS, 0xBB},   {SDLK_MINUS, 0xBD},  {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},  {SDLK_KP_ENTER, 0x0D},
};

}  // namespace

unsigned VirtualKeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70u + static_cast<unsigned>(key - SDLK_F1);
  for (const NamedKey& named : NamedKeys) {
    if (named.key == key) return named.virtualKey;
  }
  return 0;
}

}  // namespace sdl
