// The headless backend's window and messages: one class, one window, a FIFO
// queue, and the idle refresh (one paint after each batch of handled
// messages). When the queue runs dry, the driver is asked for more input.
#include <algorithm>
#include <cwchar>

#include "platform/common/accelerators.h"
#include "platform/headless/headless.h"
#include "platform/headless/state.h"

struct WindowHandle {
  int unused;
};

namespace headless {

namespace {

WindowHandle theWindow{};
char theModule = 0;

HWND Handle() { return &theWindow; }

bool IsOurs(HWND window) { return state.windowExists && window == Handle(); }

// Delivers a message to the window procedure at once, as the platform does
// for the messages it sends rather than posts.
LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return state.windowClass.lpfnWndProc(Handle(), message, wParam, lParam);
}

bool Same(LPCWSTR a, const std::wstring& b) { return a != nullptr && b == a; }

}  // namespace

HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(&theModule); }
void SetIdleHandler(IdleHandler handler) { state.idleHandler = handler; }
HWND Window() { return state.windowExists ? Handle() : nullptr; }
bool WindowShown() { return state.windowExists && state.shown; }
bool QuitPosted() { return state.quitPosted; }
int QuitCode() { return state.quitCode; }
bool EndedByDriver() { return state.endedByDriver; }
void FailRegisterClass(bool fail) { state.failRegisterClass = fail; }
void FailCreateWindow(bool fail) { state.failCreateWindow = fail; }
void SetFullScreenResult(BOOL result) { state.fullScreenResult = result; }
const std::vector<UINT>& DefaultProcessed() { return state.defaultProcessed; }
HWND ForegroundRequest() { return state.foregroundRequest; }

}  // namespace headless

using headless::state;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (state.failRegisterClass || windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr || state.classRegistered) {
    return 0;
  }
  state.classRegistered = true;
  state.windowClass = *windowClass;
  state.className = windowClass->lpszClassName;
  state.windowClass.lpszClassName = state.className.c_str();
  return 0xC001;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int, int, int, int, HWND, void*,
                     HINSTANCE, void*) {
  if (state.failCreateWindow || !state.classRegistered || !headless::Same(className, state.className) ||
      state.windowExists) {
    return nullptr;
  }
  state.windowExists = true;
  state.title = title != nullptr ? title : L"";
  state.shown = (style & WS_VISIBLE) != 0;
  state.paintDue = state.shown;
  headless::Send(WM_CREATE);
  return headless::Window();
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  if (!state.windowExists) return nullptr;
  if (className != nullptr && !headless::Same(className, state.className)) return nullptr;
  if (title != nullptr && !headless::Same(title, state.title)) return nullptr;
  return headless::Window();
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!headless::IsOurs(window) || rect == nullptr) return FALSE;
  *rect = state.rect;
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  if (!headless::IsOurs(window)) return FALSE;
  state.rect = {x, y, x + width, y + height};
  return TRUE;
}

BOOL ShowWindow(HWND window, int) {
  if (!headless::IsOurs(window)) return FALSE;
  const bool wasShown = state.shown;
  state.shown = true;
  state.paintDue = true;
  return wasShown ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  if (!headless::IsOurs(window)) return FALSE;
  if (state.shown) headless::Send(WM_PAINT);
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int, int, int, int, UINT flags) {
  if (!headless::IsOurs(window)) return FALSE;
  if ((flags & SWP_HIDEWINDOW) && state.shown) {
    state.shown = false;
    // Like the handheld, the window loses the focus before the call returns.
    headless::Send(WM_KILLFOCUS);
  } else if ((flags & SWP_SHOWWINDOW) && !state.shown) {
    state.shown = true;
    state.paintDue = true;
    headless::Send(WM_ACTIVATE, 1);
  }
  return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
  state.foregroundRequest = window;
  return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD) { return headless::IsOurs(window) ? state.fullScreenResult : FALSE; }

HGDIOBJ GetStockObject(int object) {
  static char brushes[1];
  return object == WHITE_BRUSH ? reinterpret_cast<HGDIOBJ>(&brushes[0]) : nullptr;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!headless::IsOurs(window)) return FALSE;
  state.queue.push_back({window, message, wParam, lParam, state.ticks, {}});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  state.quitPosted = true;
  state.quitCode = exitCode;
}

BOOL GetMessageW(MSG* message, HWND, UINT, UINT) {
  for (;;) {
    if (!state.queue.empty()) {
      *message = state.queue.front();
      state.queue.pop_front();
      state.paintDue = true;
      return TRUE;
    }
    if (state.quitPosted) {
      *message = {nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0, state.ticks, {}};
      return FALSE;
    }
    // The idle refresh: a shown window is painted once after each batch.
    if (state.paintDue && headless::WindowShown()) {
      state.paintDue = false;
      *message = {headless::Window(), WM_PAINT, 0, 0, state.ticks, {}};
      return TRUE;
    }
    state.paintDue = false;
    if (state.idleHandler != nullptr && state.idleHandler()) continue;
    state.endedByDriver = true;
    *message = {nullptr, WM_QUIT, 0, 0, state.ticks, {}};
    return FALSE;
  }
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
  if (message == nullptr || !headless::IsOurs(window)) return 0;
  // The Control key's state comes from the key messages themselves.
  if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP) && message->wParam == VK_CONTROL) {
    state.controlDown = message->message == WM_KEYDOWN;
    return 0;
  }
  const int command = AcceleratorCommand(table, *message, {state.controlDown, false, false});
  if (command < 0) return 0;
  headless::Send(WM_COMMAND, AcceleratorWParam(command));
  return 1;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr || !headless::IsOurs(message->hwnd)) return 0;
  return state.windowClass.lpfnWndProc(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND, UINT message, WPARAM, LPARAM) {
  state.defaultProcessed.push_back(message);
  return 0;
}
