// The SDL backend's window and messages: one class, one window, one FIFO
// queue fed by SDL's events, and the idle refresh (one WM_PAINT after each
// batch of handled messages and after each expose), then a blocking wait.
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "platform/common/accelerators.h"
#include "platform/sdl/backend_state.h"
#include "platform/common/image_placement.h"
#include "platform/sdl/present_log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/session_record.h"
#include "platform/sdl/wide_text.h"

struct WindowHandle {
  int unused;
};

namespace sdl_backend {

WindowState state;

namespace {

WindowHandle theWindow{};
WindowHandle otherInstanceWindow{};  // stands for a running copy in another process
char theModule = 0;

HWND OtherInstance() { return &otherInstanceWindow; }

bool Same(LPCWSTR a, const std::wstring& b) { return a != nullptr && b == a; }

// Drops a connection that FindWindowW made and no restore request used; the
// running copy takes an empty connection as nothing.
void CloseOtherInstance() {
  single_instance::Disconnect(state.otherInstance);
  state.otherInstance = -1;
}

// One copy per user on each desktop: copies shown on different displays
// (another session, a test's virtual X server) do not find each other.
std::string SocketNameFor(const std::wstring& className) {
  std::string name = single_instance::SocketNameForThisUser(Utf8FromWide(className.c_str()));
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    name += '@';
    name += display;
  }
  return name;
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

void ReportWindowFailure(const char* what) {
  std::fprintf(stderr, "tolvane: cannot open a window: %s (%s)\n", what, SDL_GetError());
}

void DestroyWindow() {
  if (state.window != nullptr) SDL_DestroyWindow(state.window);
  state.window = nullptr;
}

bool MakeWindow(const std::string& title) {
  SDL_Rect usable{0, 0, ImageWidth, ImageHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, ImageWidth, ImageHeight};
  const int scale = ScaleForScreen(usable.w, usable.h);

  // The picture goes through the window's own framebuffer, never through a
  // renderer: left to choose, SDL would back the framebuffer with an OpenGL
  // context, ten times the memory of the game itself (display.cpp).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ImageWidth * scale,
                                  ImageHeight * scale, SDL_WINDOW_HIDDEN);
  if (state.window == nullptr) {
    ReportWindowFailure("no window");
    return false;
  }
  if (SDL_GetWindowSurface(state.window) == nullptr) {
    ReportWindowFailure("no framebuffer");
    DestroyWindow();
    return false;
  }
  ApplyWindowIcon();
  return true;
}

}  // namespace

HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(&theModule); }

HWND Handle() { return &theWindow; }

bool IsOurs(HWND window) { return state.window != nullptr && window == Handle(); }

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
  if (state.windowClass.lpfnWndProc == nullptr) return 0;
  return state.windowClass.lpfnWndProc(Handle(), message, wParam, lParam);
}

void Queue(UINT message, WPARAM wParam, LPARAM lParam) {
  state.queue.push_back({Handle(), message, wParam, lParam, SDL_GetTicks(), {}});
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
  ClosePresentLog();
  StopRecord();
  // Back to the state before any class was registered, so the backend can be
  // brought up again (the tests do, once per case).
  state.classRegistered = false;
  state.windowClass = {};
  state.className.clear();
  state.title.clear();
  state.shown = false;
  state.iconic = false;
  state.rect = {0, 0, ImageWidth, ImageHeight};
  state.queue.clear();
  state.paintDue = false;
  state.quitPosted = false;
  state.quitCode = 0;
  state.penFinger = false;
}

}  // namespace sdl_backend

using sdl_backend::state;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr ||
      state.classRegistered) {
    return 0;
  }
  state.classRegistered = true;
  state.windowClass = *windowClass;
  state.className = windowClass->lpszClassName;
  state.windowClass.lpszClassName = state.className.c_str();
  sdl_backend::UseClassIcon(windowClass->hIcon);
  return 0xC001;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int, int, int, int, HWND, void*,
                     HINSTANCE, void*) {
  if (!state.classRegistered || !sdl_backend::Same(className, state.className) || state.window != nullptr) {
    return nullptr;
  }
  if (!sdl_backend::ClaimSingleInstance()) return nullptr;
  state.title = title != nullptr ? title : L"";
  if (!sdl_backend::MakeWindow(sdl_backend::Utf8FromWide(state.title.c_str()))) {
    state.listener.Stop();
    return nullptr;
  }
  sdl_backend::StartRecord();  // this copy runs the game now: its record begins
  sdl_backend::Send(WM_CREATE);
  if (style & WS_VISIBLE) ShowWindow(sdl_backend::Handle(), SW_SHOW);
  return sdl_backend::Handle();
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  if (state.window != nullptr) {
    if (className != nullptr && !sdl_backend::Same(className, state.className)) return nullptr;
    if (title != nullptr && !sdl_backend::Same(title, state.title)) return nullptr;
    return sdl_backend::Handle();
  }
  // No window here: look for a running copy of the program by its class.
  if (className == nullptr) return nullptr;
  sdl_backend::CloseOtherInstance();
  state.otherInstance = single_instance::Connect(sdl_backend::SocketNameFor(className));
  return state.otherInstance >= 0 ? sdl_backend::OtherInstance() : nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!sdl_backend::IsOurs(window) || rect == nullptr) return FALSE;
  *rect = state.rect;
  return TRUE;
}

// The desktop window keeps its whole-number scale; only the requested
// placement is remembered, so GetWindowRect reports it back.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  if (!sdl_backend::IsOurs(window)) return FALSE;
  state.rect = {x, y, x + width, y + height};
  return TRUE;
}

BOOL ShowWindow(HWND window, int) {
  if (!sdl_backend::IsOurs(window)) return FALSE;
  const bool wasShown = state.shown;
  SDL_ShowWindow(state.window);
  if (state.iconic) SDL_RestoreWindow(state.window);
  state.shown = true;
  state.paintDue = true;
  sdl_backend::ShowFrame();
  return wasShown ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  if (!sdl_backend::IsOurs(window)) return FALSE;
  if (state.shown) sdl_backend::Send(WM_PAINT);
  return TRUE;
}

// Hiding minimises the window, so it stays in the taskbar to be restored
// from there; the program loses the focus before this returns.
BOOL SetWindowPos(HWND window, HWND, int, int, int, int, UINT flags) {
  if (!sdl_backend::IsOurs(window)) return FALSE;
  if (flags & SWP_HIDEWINDOW) {
    if (state.shown) {
      state.shown = false;
      SDL_MinimizeWindow(state.window);
      sdl_backend::Send(WM_KILLFOCUS);
    }
  } else if (flags & SWP_SHOWWINDOW) {
    const bool wasShown = state.shown;
    state.shown = true;
    state.paintDue = true;
    SDL_ShowWindow(state.window);
    SDL_RestoreWindow(state.window);
    SDL_RaiseWindow(state.window);
    if (!wasShown) sdl_backend::Send(WM_ACTIVATE, 1);
  }
  return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
  // The program may pass its handle with the lowest bit set (bring owned windows too).
  const auto handle = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) & ~std::uintptr_t{1});
  if (!sdl_backend::IsOurs(handle)) return FALSE;
  SDL_RaiseWindow(state.window);
  return TRUE;
}

// The window already is the program's own fixed-size window: nothing to hide.
BOOL SHFullScreen(HWND window, DWORD) { return sdl_backend::IsOurs(window) ? TRUE : FALSE; }

HGDIOBJ GetStockObject(int object) {
  static char brushes[1];
  return object == WHITE_BRUSH ? reinterpret_cast<HGDIOBJ>(&brushes[0]) : nullptr;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == sdl_backend::OtherInstance()) {
    // The one message a running copy takes: the restore request.
    if (message != WM_USER || state.otherInstance < 0) return FALSE;
    const bool sent = single_instance::SendRestore(state.otherInstance);
    state.otherInstance = -1;
    return sent ? TRUE : FALSE;
  }
  if (!sdl_backend::IsOurs(window)) return FALSE;
  return sdl_backend::Post(message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  state.quitPosted = true;
  state.quitCode = exitCode;
}

BOOL GetMessageW(MSG* message, HWND, UINT, UINT) {
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) sdl_backend::Translate(event);
    if (!state.queue.empty()) {
      *message = state.queue.front();
      state.queue.pop_front();
      state.paintDue = true;
      return TRUE;
    }
    if (state.quitPosted) {
      *message = {nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, SDL_GetTicks(), {}};
      return FALSE;
    }
    // The idle refresh: a shown window is painted once after each batch.
    if (state.paintDue && state.shown && state.window != nullptr) {
      state.paintDue = false;
      *message = {sdl_backend::Handle(), WM_PAINT, 0, 0, SDL_GetTicks(), {}};
      return TRUE;
    }
    state.paintDue = false;
    // Nothing to do: sleep until the window system or a poster wakes us.
    if (SDL_WaitEvent(&event) != 1) {
      // Events cannot be waited for (SDL is down): end the loop rather than spin.
      *message = {nullptr, WM_QUIT, 0, 0, SDL_GetTicks(), {}};
      return FALSE;
    }
    sdl_backend::Translate(event);
  }
}

// Keyboard shortcuts have no table to look in on this backend yet.
int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
  if (message == nullptr || !sdl_backend::IsOurs(window)) return 0;
  const SDL_Keymod held = SDL_GetModState();
  const int command = AcceleratorCommand(
      table, *message, {(held & KMOD_CTRL) != 0, (held & KMOD_SHIFT) != 0, (held & KMOD_ALT) != 0});
  if (command < 0) return 0;
  sdl_backend::Send(WM_COMMAND, AcceleratorWParam(command));
  return 1;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr || !sdl_backend::IsOurs(message->hwnd)) return 0;
  return state.windowClass.lpfnWndProc(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM) { return 0; }
