// A bare Win32 window that paints itself once, as the start-up measurement's
// reference: the least a Windows program does to show a picture. It records
// its paint as the game records its presents (TOLVANE_PRESENT_LOG).
// Usage: bare_win32_window WIDTH HEIGHT (the client area's size).
#include <cstdlib>

#include "platform/common/present_log.h"
#include "platform/win32/backend.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC target = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      EndPaint(window, &paint);
      GdiFlush();
      if (present_log::Wanted()) present_log::Write(win32::WallClockMicroseconds());
      return 0;
    }
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 240;
  const int height = argc > 2 ? std::atoi(argv[2]) : 320;
  present_log::Open();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BareWin32Window";
  if (RegisterClassW(&windowClass) == 0) return 1;
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32 window", style | WS_VISIBLE,
                                CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
