// Which way the SDL window shows its picture, as TOLVANE_SDL_PRESENT asks:
// through the window's own framebuffer (the lightest, where SDL has one) or
// through an SDL renderer and a streaming texture (where it has none, as
// with macOS's Cocoa driver; forced for tests and measurements elsewhere).
#pragma once

namespace sdl {

enum class PresentWay { Framebuffer, Renderer };

struct PresentSetting {
  PresentWay first;  // the way tried first; the framebuffer falls back to the renderer
  bool understood;   // false for a value that names neither way (the default is used)
};

// Reads the variable's value: unset or empty, "framebuffer" and anything not
// understood try the framebuffer first; "renderer" goes straight to the renderer.
PresentSetting ReadPresentSetting(const char* value);

}  // namespace sdl
