// Start-up and the message loop.
#include <new>

#include "display/screen.h"
#include "images/catalogue.h"
#include "images/start_screen.h"
#include "shell/shell.h"
#include "ui/window.h"

namespace {

constexpr UINT TitleString = 1;
constexpr UINT ClassNameString = 2;
constexpr WORD MainIcon = 101;
constexpr WORD MainAccelerators = 2;
constexpr int StringCapacity = 100;

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  if (!InitInstance(instance, showCommand)) return 0;

  HACCEL accelerators = LoadAcceleratorsW(AppInstance, MAKEINTRESOURCEW(MainAccelerators));
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0)) {
    if (!TranslateAcceleratorW(message.hwnd, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

BOOL InitInstance(HINSTANCE instance, int showCommand) {
  AppInstance = instance;
  WCHAR title[StringCapacity];
  WCHAR className[StringCapacity];
  LoadStringW(AppInstance, TitleString, title, StringCapacity);
  LoadStringW(AppInstance, ClassNameString, className, StringCapacity);

  // Only one instance runs: a second start brings the first back and ends.
  if (HWND running = FindWindowW(className, title)) {
    PostMessageW(running, WM_USER, 0, 0);
    return FALSE;
  }

  if (RegisterMainClass(AppInstance, className) == 0) return FALSE;
  MainWindow = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, AppInstance, nullptr);
  if (MainWindow == nullptr) return FALSE;

  // Cover the whole screen: the default placement starts below the top bar
  // and stops above the menu bar, which the full-screen request hides.
  RECT placement{};
  GetWindowRect(MainWindow, &placement);
  if (!SHFullScreen(MainWindow, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON)) {
    MessageBoxW(nullptr, L"Could not modify the window.", L"Error", MB_OK);
    return FALSE;
  }
  MoveWindow(MainWindow, placement.left, 0, placement.right, placement.bottom + placement.top, TRUE);
  ShowWindow(MainWindow, showCommand);
  UpdateWindow(MainWindow);

  crt::srand(GetTickCount());

  AppScreen = new (std::nothrow) Screen(MainWindow);
  if (AppScreen == nullptr || AppScreen->CheckDisplay() != S_OK) return FALSE;
  AppScreen->OpenDisplay(MainWindow);
  DrawStartScreen();
  AppScreen->Present();
  return TRUE;
}

ATOM RegisterMainClass(HINSTANCE instance, LPCWSTR className) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(MainIcon));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = className;
  return RegisterClassW(&windowClass);
}
