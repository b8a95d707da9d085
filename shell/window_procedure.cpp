// The window procedure: pen input, the idle refresh, focus loss, the restore
// request of a second start, and the close.
#include "display/screen.h"
#include "shell/shell.h"
#include "ui/control_panel.h"
#include "ui/window.h"

namespace {

// Copies the back buffer to the display. The window is deliberately never
// marked painted, so the platform keeps asking whenever it is idle: that
// refresh is what shows drawing no operation presented (a pressed button).
void Paint() {
  if (AppScreen != nullptr) AppScreen->Present();
}

void LoseFocus() {
  if (IgnoreFocusLoss) {
    IgnoreFocusLoss = false;
    return;
  }
  AppScreen->CloseDisplay();
  SetWindowPos(MainWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_HIDEWINDOW);
}

void Restore(HWND window) {
  SetWindowPos(window, HWND_TOP, 0, 0, 240, 320, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(window) | 1));
  AppScreen->OpenDisplay(window);
  Paint();
}

void Close() {
  if (AppScreen != nullptr) {
    AppScreen->CloseDisplay();
    delete AppScreen;
    AppScreen = nullptr;
  }
  PostQuitMessage(0);
}

}  // namespace

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // After the close nothing but the message loop's end remains: input and
  // focus messages that were already queued find no Screen and are dropped.
  const bool closed = AppScreen == nullptr;
  switch (message) {
    case WM_CREATE:
    case WM_ACTIVATE:
    case WM_SETTINGCHANGE:
    case WM_COMMAND:
    case WM_MBUTTONDBLCLK:
      return 0;
    case WM_DESTROY:
    case WM_CLOSE:
      Close();
      return 0;
    case WM_KILLFOCUS:
      if (!closed) LoseFocus();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      if (!closed) OnPenDown(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_LBUTTONUP:
      if (!closed) OnPenUp(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case WM_USER:
      if (!closed) Restore(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
