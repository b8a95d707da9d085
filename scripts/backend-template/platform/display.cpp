// The @name@ backend's display: the finished frame shown on a virtual display
// (kept in memory; a port puts it on its screen), and message boxes.
#include <algorithm>
#include <cstdio>

#include "platform/@name@/backend.h"
#include "platform/common/game_display.h"
#include "platform/common/wide_text.h"

void game_display::Opened() {}

bool game_display::Present(const std::uint16_t* frame) {
  @name@::state.screen.assign(frame, frame + 240 * 320);
  ++@name@::state.framesShown;
  return true;
}

// A port shows a modal box of its system; this one says it on standard error.
int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", wide_text::Utf8FromWide(caption != nullptr ? caption : L"").c_str(),
               wide_text::Utf8FromWide(text != nullptr ? text : L"").c_str());
  return IDOK;
}
