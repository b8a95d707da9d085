// The SDL backend's real window under the shared window calls
// (common/window_calls.cpp): an SDL window that shows the frame, SDL's event
// queue as the wait, and a per-user socket as the single-instance guard.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <utility>

#include "platform/common/window_hooks.h"
#include "platform/sdl/backend.h"
#include "platform/common/image_placement.h"
#include "platform/common/present_log.h"
#include "platform/sdl/present_way.h"
#include "platform/sdl/session_record.h"
#include "platform/common/wide_text.h"
#include "platform/sdl/x11_window.h"

namespace sdl {

WindowState state;

// One copy per user on each desktop: copies shown on different displays
// (another session, a test's virtual X server) do not find each other, and
// two spellings of one X display (":184" and ":184.0") are the same desktop.
std::string SocketNameFor(const std::wstring& className) {
  std::string name = single_instance::SocketNameForThisUser(wide_text::Utf8FromWide(className.c_str()));
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  if (wayland != nullptr && *wayland != '\0') {
    name += '@';
    name += wayland;
  } else if (x11 != nullptr && *x11 != '\0') {
    name += '@';
    name += single_instance::DisplayKeyOnThisHost(x11);
  }
  return name;
}

namespace {

// Drops a connection that FindWindowW made and no restore request used; the
// running copy takes an empty connection as nothing.
void CloseOtherInstance() {
  single_instance::Disconnect(state.otherInstance);
  state.otherInstance = -1;
}

// Takes the single-instance name for the new window. False if another copy of
// the program holds it: that copy has been asked to come to the front instead.
bool ClaimSingleInstance() {
  const std::string name = SocketNameFor(state.className);
  MessageEventType();  // registered here, on the main thread, before the listener can post
  const auto result = state.listener.Start(name, [](single_instance::Outcome outcome) {
    if (outcome == single_instance::Outcome::Restore) Post(WM_USER, 0, 0);
  });
  if (result != single_instance::StartResult::InUse) return true;
  // Another copy started at the same moment and won; send it our restore request.
  const int other = single_instance::Connect(name);
  if (other >= 0) {
    single_instance::SendRestore(other);
    return false;
  }
  // The name is held by another user's process: play on without the guard.
  return true;
}

// Whether the window has been destroyed from outside. The news may still wait
// on the X connection or in SDL's queue behind the message being handled (a
// restore request sent just after the destroy): it is looked for there too,
// since showing a window that no longer exists would wait for it forever.
bool WindowGone() {
  if (WindowLost()) return true;
  SDL_PumpEvents();
  SDL_Event waiting[64];
  const int count = SDL_PeepEvents(waiting, 64, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
  for (int i = 0; i < count; ++i) IsWindowDestroyed(waiting[i].syswm.msg);
  return WindowLost();
}

void ReportWindowFailure(const char* what) {
  std::fprintf(stderr, "tolvane: cannot open a window: %s (%s)\n", what, SDL_GetError());
}

void DestroyWindow() {
  StopRendererPresent(!WindowLost());
  // SDL would wait forever for a destroyed window to be unmapped: leave it.
  if (state.window != nullptr && !WindowLost()) SDL_DestroyWindow(state.window);
  ForgetWindow();
  state.window = nullptr;
}

// What the window manager's frame adds around the client area: known once
// the window is framed (zero before, when the window is fitted again as soon
// as it is shown).
struct Frame {
  int left = 0, top = 0, right = 0, bottom = 0;
};
Frame FrameOf(SDL_Window* window) {
  Frame frame;
  if (window == nullptr || SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    return {};
  }
  return frame;
}

bool MakeWindow(const std::string& title) {
  SDL_Rect usable{0, 0, ImageWidth, ImageHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, ImageWidth, ImageHeight};
  const int scale = image_placement::FitFactor(usable.w, usable.h, 0, 0);

  // Every tap is the player's: the click that brings the window forward
  // presses what it lands on, as in the Windows program and the page. Left
  // to itself, SDL drops a press that comes within 10 ms of the window
  // gaining the focus, which on X11 is every click on a window in the
  // background, and any click read in one batch with the focus a restore
  // brings.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  // The picture goes through the window's own framebuffer where the window
  // system gives one: left to choose, SDL would back the framebuffer with an
  // OpenGL context, ten times the memory of the game itself (display.cpp).
  // Where it gives none (macOS), or TOLVANE_SDL_PRESENT asks, a renderer
  // shows it instead (renderer_present.cpp).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* asked = std::getenv("TOLVANE_SDL_PRESENT");
  const PresentSetting setting = ReadPresentSetting(asked);
  if (!setting.understood) {
    std::fprintf(stderr, "tolvane: TOLVANE_SDL_PRESENT=%s is neither framebuffer nor renderer; using the framebuffer\n",
                 asked);
  }

  state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ImageWidth * scale,
                                  ImageHeight * scale, SDL_WINDOW_HIDDEN);
  if (state.window == nullptr) {
    ReportWindowFailure("no window");
    return false;
  }
  const bool framebuffer =
      setting.first == PresentWay::Framebuffer && SDL_GetWindowSurface(state.window) != nullptr;
  if (!framebuffer && !StartRendererPresent(state.window)) {
    ReportWindowFailure(setting.first == PresentWay::Framebuffer ? "no framebuffer and no renderer" : "no renderer");
    DestroyWindow();
    return false;
  }
  ApplyWindowIcon();
  return true;
}

}  // namespace

bool FitWindowAgain() {
  if (state.window == nullptr || WindowLost()) return false;
  const Uint32 flags = SDL_GetWindowFlags(state.window);
  if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
    return false;
  }
  const int display = SDL_GetWindowDisplayIndex(state.window);
  SDL_Rect usable{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return false;
  const Frame frame = FrameOf(state.window);
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  const int factor = image_placement::FitFactor(usable.w, usable.h, frameWidth, frameHeight);
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(state.window, &x, &y);
  SDL_GetWindowSize(state.window, &width, &height);
  const image_placement::Area was{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
  const image_placement::Area work{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  const bool onArea = was.left < work.right && work.left < was.right && was.top < work.bottom && work.top < was.bottom;
  if (width == ImageWidth * factor && height == ImageHeight * factor && onArea) return false;
  const image_placement::Area placed = image_placement::PlaceNear(
      was, ImageWidth * factor + frameWidth, ImageHeight * factor + frameHeight, work);
  SDL_SetWindowSize(state.window, ImageWidth * factor, ImageHeight * factor);
  SDL_SetWindowPosition(state.window, placed.left + frame.left, placed.top + frame.top);
  return true;
}

Uint32 MessageEventType() {
  static const Uint32 type = [] {
    const Uint32 registered = SDL_RegisterEvents(1);
    return registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
  }();
  return type;
}

bool Post(UINT message, WPARAM wParam, LPARAM lParam) {
  SDL_Event event{};
  event.type = MessageEventType();
  event.user.code = static_cast<Sint32>(message);
  event.user.data1 = reinterpret_cast<void*>(wParam);
  event.user.data2 = reinterpret_cast<void*>(lParam);
  return SDL_PushEvent(&event) == 1;
}

void Shutdown() {
  state.listener.Stop();
  CloseOtherInstance();
  DestroyWindow();
  ResetDisplay();
  present_log::Close();
  StopRecord();
  window_record::Forget();
  state.penFinger = false;
  state.press = {};
  state.awaitingWindowManager = false;
  state.restoredByWindowManager = false;
  state.lossReported = false;
}

}  // namespace sdl

window_record::Record& window_record::Current() { return sdl::state; }

using sdl::state;

namespace window_hooks {

bool OpenWindow(const std::wstring& title) {
  if (!sdl::ClaimSingleInstance()) return false;
  // This copy runs the game now: its record begins, and only now is the file
  // touched. A record that cannot be made ends the start, said in one line.
  if (const std::string refusal = sdl::StartRecord(); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    state.listener.Stop();
    return false;
  }
  sdl::UseClassIcon(state.windowClass.hIcon);
  if (!sdl::MakeWindow(wide_text::Utf8FromWide(title.c_str()))) {
    state.listener.Stop();
    return false;
  }
  sdl::WatchForWindowLoss(state.window);
  return true;
}

void ShowRealWindow() {
  if (sdl::WindowGone()) {
    sdl::ReportWindowLoss();  // the program ends; there is nothing to show
    return;
  }
  if (state.iconic) {
    RestoreRealWindow();
  } else {
    SDL_ShowWindow(state.window);
  }
  sdl::ShowFrame();
}

// While a run is watched the window stays the watcher's (watch.cpp).
void MinimiseRealWindow() {
  if (!sdl::Watching()) SDL_MinimizeWindow(state.window);
}

// A minimised window is mapped again, and nothing more: the window manager
// takes that as the user's restore and raises and focuses the window itself,
// animating it back. Raising or activating it again while that animation
// runs makes openbox lose count of its animations and ignore every click on
// the window until the next activation. So each restore makes one request,
// and none follows until the window manager has given the window the focus.
void RestoreRealWindow() {
  if (sdl::Watching()) return;
  if (sdl::WindowGone()) {
    sdl::ReportWindowLoss();
    return;
  }
  // The window manager has mapped the window back itself (restored from the
  // taskbar) and raises and focuses it: a request of ours now, whatever the
  // flags SDL has yet to update say, would be a second one during its restore.
  if (std::exchange(state.restoredByWindowManager, false)) return;
  const Uint32 flags = SDL_GetWindowFlags(state.window);
  if (state.iconic || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
    state.awaitingWindowManager = true;
    SDL_ShowWindow(state.window);
    SDL_RestoreWindow(state.window);
  } else if ((flags & SDL_WINDOW_INPUT_FOCUS) == 0) {
    // On screen without the focus (behind another window, or a focus the
    // window manager lost): one activation, even if an earlier one is still
    // unanswered, since a later restore request is the user asking again.
    state.awaitingWindowManager = true;
    SDL_RaiseWindow(state.window);
  }
}

// Raises and activates a window on screen that lacks the focus, unless the
// window manager has yet to answer an earlier request.
void RaiseRealWindow() {
  if (sdl::Watching()) return;
  if (state.awaitingWindowManager || (SDL_GetWindowFlags(state.window) & SDL_WINDOW_INPUT_FOCUS) != 0) return;
  state.awaitingWindowManager = true;
  SDL_RaiseWindow(state.window);
}

bool FindOtherInstance(LPCWSTR className) {
  sdl::CloseOtherInstance();
  state.otherInstance = single_instance::Connect(sdl::SocketNameFor(className));
  return state.otherInstance >= 0;
}

bool RestoreOtherInstance() {
  if (state.otherInstance < 0) return false;
  const bool sent = single_instance::SendRestore(state.otherInstance);
  state.otherInstance = -1;
  return sent;
}

bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam) {
  return sdl::Post(message, wParam, lParam);
}

void PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) sdl::Translate(event);
  sdl::ReportWindowLoss();  // errors from drawing to a window destroyed from outside
}

bool WaitForEvents() {
  if (sdl::Watching()) return sdl::WaitWhileWatching();
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 1) return false;
  sdl::Translate(event);
  return true;
}

KeyModifiers HeldModifiers(const MSG&) {
  const SDL_Keymod held = SDL_GetModState();
  return {(held & KMOD_CTRL) != 0, (held & KMOD_SHIFT) != 0, (held & KMOD_ALT) != 0};
}

}  // namespace window_hooks
