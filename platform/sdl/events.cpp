// What SDL's events mean to the program: the left button and touches as the
// pen, minimising as the loss of the screen, restoring as the restore request,
// the window manager's close as WM_CLOSE, keys as virtual-key messages.
#include <optional>

#include "platform/sdl/backend.h"
#include "platform/common/image_placement.h"
#include "platform/common/input_messages.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/pen_units.h"
#include "platform/sdl/session_record.h"
#include "platform/sdl/x11_window.h"

namespace sdl {

namespace {

using input_messages::PenDownFlag;

LPARAM PenAt(ImagePoint point) { return input_messages::PenPosition(point.x, point.y); }

// An input from outside the program, written to the session record as it is
// queued (common/window_record.h).
using window_record::QueueInput;

// The window's size in the pixels the picture is placed in: the renderer's
// output or the framebuffer's, whichever shows it.
Size DrawingSize() {
  Size pixels{ImageWidth, ImageHeight};
  if (state.window == nullptr || RendererOutputSize(&pixels.width, &pixels.height)) return pixels;
  if (const SDL_Surface* surface = SDL_GetWindowSurface(state.window)) return {surface->w, surface->h};
  SDL_GetWindowSize(state.window, &pixels.width, &pixels.height);
  return pixels;
}

// The picture pixel under a point of the window (SDL's mouse positions are
// in points), or none in a margin (a window the window manager made larger
// than the picture) or outside.
std::optional<ImagePoint> MousePoint(int x, int y) {
  Size points{ImageWidth, ImageHeight};
  if (state.window != nullptr) SDL_GetWindowSize(state.window, &points.width, &points.height);
  return PictureUnderPoint(x, y, points, DrawingSize());
}

// A touch comes as fractions of the window, the same in either unit.
std::optional<ImagePoint> TouchPoint(float x, float y) {
  const Size pixels = DrawingSize();
  return PicturePixelAtFraction(x, y, pixels.width, pixels.height);
}

// The pen going down or up at a point, as the game hears it: a press that
// began off the picture is not the game's (platform/common/pen_press.h).
void PenDown(std::optional<ImagePoint> at) {
  if (const auto point = pen_press::Down(state.press, at)) QueueInput(WM_LBUTTONDOWN, PenDownFlag, PenAt(*point));
}
void PenUp(std::optional<ImagePoint> at) {
  if (const auto point = pen_press::Up(state.press, at)) QueueInput(WM_LBUTTONUP, 0, PenAt(*point));
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // While a run is watched the window is the watcher's: the game hears
      // nothing of it.
      if (Watching()) break;
      // Another application has the screen now. Keyboard focus moving
      // elsewhere is not that: the window is still in view.
      state.awaitingWindowManager = false;
      window_record::Minimised();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Restored from the taskbar: the same request a second start makes. A
      // minimised X11 window comes back as "shown" (SDL reports no restore
      // for a window that was unmapped), so all three mean the same here.
      // The window manager brings the window forward itself.
      if (Watching()) break;
      if (state.iconic && !state.shown) state.awaitingWindowManager = state.restoredByWindowManager = true;
      window_record::Restored();
      // On screen, framed: fitted with the frame the window manager gave it,
      // on the display it came back to.
      FitWindowAgain();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      state.awaitingWindowManager = false;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      // Moved onto another display: the factor that fits there.
      FitWindowAgain();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ShowFrame();
      state.paintDue = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      QueueInput(WM_CLOSE);
      break;
    default:
      break;
  }
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
  // Touches arrive as finger events too; their mouse copies would press twice.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT || Watching()) return;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    PenDown(MousePoint(event.x, event.y));
  } else {
    PenUp(MousePoint(event.x, event.y));
  }
}

void OnFinger(const SDL_TouchFingerEvent& event) {
  // One pen: the first finger down is it until it lifts; others are ignored.
  if (event.type == SDL_FINGERDOWN) {
    if (state.penFinger || Watching()) return;
    state.penFinger = true;
    state.pen = event.fingerId;
    PenDown(TouchPoint(event.x, event.y));
  } else if (event.type == SDL_FINGERUP && state.penFinger && event.fingerId == state.pen) {
    state.penFinger = false;
    PenUp(TouchPoint(event.x, event.y));
  }
}

void OnKey(const SDL_KeyboardEvent& event) {
  const bool up = event.type == SDL_KEYUP;
  // The watcher's keys are the watch's, and no key is the game's meanwhile.
  if (Watching()) {
    if (!up) WatchKey(event.keysym.sym, event.repeat != 0);
    return;
  }
  const unsigned key = VirtualKeyFor(event.keysym.sym);
  if (key == 0) return;
  Queue(up ? WM_KEYUP : WM_KEYDOWN, key, input_messages::KeyFlags(up, event.repeat != 0));
}

}  // namespace

void ReportWindowLoss() {
  if (state.lossReported || state.window == nullptr || !WindowLost()) return;
  state.lossReported = true;
  state.shown = false;
  // The program ends as after a close, and a replay of the record must end
  // the same way: the record says close, and ends there (the window system's
  // news of the window going away is no input of the player's).
  RecordInput(WM_CLOSE, 0);
  StopRecord();
  Queue(WM_DESTROY);
}

void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_SYSWMEVENT:  // asked for only to learn that the window was destroyed
      IsWindowDestroyed(event.syswm.msg);
      ReportWindowLoss();
      break;
    case SDL_QUIT:  // an interrupt or termination signal: close as the window manager would
      QueueInput(WM_CLOSE);
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window);
      break;
    case SDL_DISPLAYEVENT:  // a display came, went or turned
      FitWindowAgain();
      break;
    case SDL_RENDER_DEVICE_RESET:  // the renderer's textures are gone with its device
      RendererTexturesLost();
      ShowFrame();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      OnFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    default:
      if (event.type == MessageEventType()) {
        // A restore request comes from a second start; the program's own posts
        // to itself (the close after a confirmed exit) are not inputs.
        const auto message = static_cast<UINT>(event.user.code);
        const auto wParam = reinterpret_cast<WPARAM>(event.user.data1);
        const auto lParam = reinterpret_cast<LPARAM>(event.user.data2);
        if (message == WM_USER) {
          // A window destroyed from outside cannot come back: the request
          // is dropped, and the program ends on the loss already queued.
          if (state.lossReported || WindowLost()) break;
          // While a run is watched, the window only comes forward.
          if (Watching()) {
            BringWatchForward();
            break;
          }
          window_record::RestoreRequested();
        } else {
          Queue(message, wParam, lParam);
        }
      }
      break;
  }
}

}  // namespace sdl
