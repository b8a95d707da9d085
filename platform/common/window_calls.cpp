// The window and message calls of platform.h for every backend but the native
// Windows one: one class, one window, one FIFO queue fed by the window
// system's events, and the idle refresh (one WM_PAINT after each batch of
// handled messages), then a blocking wait. The real window is the backend's,
// reached through window_hooks.h; the headless backend's is a test's script.
#include <cstdint>

#include "platform/common/accelerators.h"
#include "platform/common/window_hooks.h"
#include "platform/common/window_record.h"

namespace {

using window_record::Current;
using window_record::Handle;
using window_record::IsOurs;
using window_record::OtherInstance;
using window_record::Send;

bool Same(LPCWSTR a, const std::wstring& b) { return a != nullptr && b == a; }

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  auto& record = Current();
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr ||
      record.classRegistered || !window_hooks::RegisterRealClass(*windowClass)) {
    return 0;
  }
  record.classRegistered = true;
  record.windowClass = *windowClass;
  record.className = windowClass->lpszClassName;
  record.windowClass.lpszClassName = record.className.c_str();
  return 0xC001;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int, int, int, int, HWND, void*,
                     HINSTANCE, void*) {
  auto& record = Current();
  if (!record.classRegistered || !Same(className, record.className) || record.exists) return nullptr;
  record.title = title != nullptr ? title : L"";
  if (!window_hooks::OpenWindow(record.title)) return nullptr;
  record.exists = true;
  Send(WM_CREATE);
  if (style & WS_VISIBLE) ShowWindow(Handle(), SW_SHOW);
  return Handle();
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  const auto& record = Current();
  if (record.exists) {
    if (className != nullptr && !Same(className, record.className)) return nullptr;
    if (title != nullptr && !Same(title, record.title)) return nullptr;
    return Handle();
  }
  // No window here: look for a running copy of the program by its class.
  if (className == nullptr) return nullptr;
  return window_hooks::FindOtherInstance(className) ? OtherInstance() : nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!IsOurs(window) || rect == nullptr) return FALSE;
  *rect = Current().rect;
  return TRUE;
}

// The real window keeps its whole-number scale; only the requested placement
// is remembered, so GetWindowRect reports it back.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  if (!IsOurs(window)) return FALSE;
  Current().rect = {x, y, x + width, y + height};
  return TRUE;
}

BOOL ShowWindow(HWND window, int) {
  if (!IsOurs(window)) return FALSE;
  auto& record = Current();
  const bool wasShown = record.shown;
  record.shown = true;
  record.paintDue = true;
  window_hooks::ShowRealWindow();  // which may read whether it was minimised
  record.iconic = false;
  return wasShown ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsOurs(window)) return FALSE;
  if (Current().shown) Send(WM_PAINT);
  return TRUE;
}

// Hiding minimises the window (or covers the page), so it can be restored
// from there; the program loses the focus before this returns.
BOOL SetWindowPos(HWND window, HWND, int, int, int, int, UINT flags) {
  if (!IsOurs(window)) return FALSE;
  auto& record = Current();
  if (flags & SWP_HIDEWINDOW) {
    if (record.shown) {
      record.shown = false;
      record.iconic = true;  // whether or not the window system tells of it
      window_hooks::MinimiseRealWindow();
      Send(WM_KILLFOCUS);
    }
  } else if (flags & SWP_SHOWWINDOW) {
    const bool wasShown = record.shown;
    record.shown = true;
    record.paintDue = true;
    window_hooks::RestoreRealWindow();  // which may read whether it was minimised
    record.iconic = false;
    if (!wasShown) Send(WM_ACTIVATE, 1);
  }
  return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
  // The program may pass its handle with the lowest bit set (bring owned windows too).
  const auto handle = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) & ~std::uintptr_t{1});
  if (!IsOurs(handle)) return FALSE;
  window_hooks::RaiseRealWindow();
  return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD) { return IsOurs(window) && window_hooks::EnterFullScreen() ? TRUE : FALSE; }

HGDIOBJ GetStockObject(int object) {
  static char brushes[1];
  return object == WHITE_BRUSH ? reinterpret_cast<HGDIOBJ>(&brushes[0]) : nullptr;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == OtherInstance()) {
    // The one message a running copy takes: the restore request.
    if (message != WM_USER) return FALSE;
    return window_hooks::RestoreOtherInstance() ? TRUE : FALSE;
  }
  // Once the message loop has ended nothing more is delivered.
  if (!IsOurs(window) || Current().ended) return FALSE;
  return window_hooks::PostFromAnyThread(message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  auto& record = Current();
  record.quitPosted = true;
  record.quitCode = exitCode;
}

BOOL GetMessageW(MSG* message, HWND, UINT, UINT) {
  auto& record = Current();
  for (;;) {
    window_hooks::PollEvents();
    if (!record.queue.empty()) {
      *message = record.queue.front();
      record.queue.pop_front();
      message->time = GetTickCount();
      record.paintDue = true;
      return TRUE;
    }
    if (record.quitPosted) {
      record.ended = true;
      *message = {nullptr, WM_QUIT, static_cast<WPARAM>(record.quitCode), 0, GetTickCount(), {}};
      return FALSE;
    }
    // The idle refresh: a shown window is painted once after each batch.
    if (record.paintDue && record.shown && record.exists) {
      record.paintDue = false;
      *message = {Handle(), WM_PAINT, 0, 0, GetTickCount(), {}};
      return TRUE;
    }
    record.paintDue = false;
    // Nothing to do: sleep until the window system or a poster wakes us.
    if (!window_hooks::WaitForEvents()) {
      // Events cannot be waited for (the window system is down): end the loop rather than spin.
      *message = {nullptr, WM_QUIT, 0, 0, GetTickCount(), {}};
      return FALSE;
    }
  }
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
  if (message == nullptr || !IsOurs(window)) return 0;
  const int command = AcceleratorCommand(table, *message, window_hooks::HeldModifiers(*message));
  if (command < 0) return 0;
  Send(WM_COMMAND, AcceleratorWParam(command));
  return 1;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr || !IsOurs(message->hwnd)) return 0;
  return Current().windowClass.lpfnWndProc(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  return window_hooks::DefaultProcedure(message, wParam, lParam);
}
