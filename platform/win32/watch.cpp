// The Windows program's part of watching a run (tolvane --watch): the game's
// message loop waits on the system's queue until the run's next step is due
// and the program idle, posts that step to the adapter (events.cpp), keeps
// the watcher's keys and the player's clicks from the game, and puts where
// the replay stands in the window's title. What the watch is and does is
// common/run_watch's.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/common/run_watch.h"
#include "platform/common/wide_text.h"
#include "platform/win32/backend.h"

namespace win32 {

namespace {

run_watch::Watch watch;
std::wstring gameTitle;   // the window's own title, read before the watch first names it
std::wstring shownTitle;  // the title last put on the window

std::wstring WatchTitleMark() { return wide_text::WideFromUtf8(run_watch::TitleMark); }

// What the watcher owns while watching: its keys (the watch's, and no key is
// the game's meanwhile) and the player's clicks on the picture. The frame's
// own messages (the title bar, the close box, Alt+F4) pass as ever.
bool TakenByWatch(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
      watch.Press(run_watch::KeyFor(static_cast<unsigned>(message.wParam)),
                  (static_cast<DWORD_PTR>(message.lParam) & (DWORD_PTR{1} << 30)) != 0);
      return true;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

void ShowTitle() {
  HWND window = GameWindow();
  if (window == nullptr) return;
  if (shownTitle.empty()) {
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    gameTitle = text;
  }
  const std::string title = watch.Title(wide_text::Utf8FromWide(gameTitle.c_str()), adapter.minimised);
  const std::wstring wide = wide_text::WideFromUtf8(title);
  if (wide == shownTitle) return;
  shownTitle = wide;
  SetWindowTextW(window, wide.c_str());
}

void Post(const run_watch::Step& step) {
  PostMessageW(GameWindow(), WatchStepMessage, static_cast<WPARAM>(step.kind),
               MAKELPARAM(static_cast<WORD>(step.x), static_cast<WORD>(step.y)));
}

// The player takes the game: the window and what the game knows of it are
// made to agree, as if the player had had the game all along.
void HandOver() {
  ShowTitle();  // the game's own title again
  HWND window = GameWindow();
  if (window == nullptr) return;
  if (adapter.minimised && !IsIconic(window)) {
    // The game hid itself during the run, and the watcher kept the window
    // on screen: it goes to the taskbar now, whence the player brings it back.
    adapter.minimiseWanted = false;
    adapter.gameMinimising = true;
    ShowWindow(window, SW_MINIMIZE);
  } else if (!adapter.minimised && IsIconic(window)) {
    // The watcher minimised the window: the game loses the screen now, as
    // after the player's own minimise (and the record says so).
    LoseScreen(window);
  }
}

}  // namespace

void PrepareWatch(const run_link::Run& run) {
  watch = run_watch::Watch(run);
  gameTitle.clear();
  shownTitle.clear();
}

bool Watching() { return watch.Watching(); }

BOOL GetGameMessage(LPMSG message, HWND window, UINT first, UINT last) {
  for (;;) {
    MSG waiting{};
    // Idle: nothing queued and nothing to paint (the idle refresh has run).
    if (watch.Watching() && GameWindow() != nullptr && !PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
      const run_watch::Next next = watch.Idle(GetTickCount64());
      if (next.step) {
        Post(*next.step);
        ShowTitle();
        continue;
      }
      if (next.handOver) {
        HandOver();
        continue;
      }
      ShowTitle();
      const DWORD timeout =
          next.waitMs ? static_cast<DWORD>(std::min<std::uint64_t>(*next.waitMs, INFINITE - 1)) : INFINITE;
      MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    const BOOL result = (GetMessageW)(message, window, first, last);
    if (result > 0 && watch.Watching() && TakenByWatch(*message)) continue;
    return result;
  }
}

void BringWatchForward(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

}  // namespace win32

HWND FindGameWindow(LPCWSTR className, LPCWSTR title) {
  if (HWND exact = (FindWindowW)(className, title)) return exact;
  if (className == nullptr || title == nullptr) return nullptr;
  const std::wstring prefix = title + win32::WatchTitleMark();
  for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, className, nullptr)) {
    // Another process's caption is read without a message to it: a busy copy cannot hold this up.
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    if (std::wstring_view(text).starts_with(prefix)) return window;
  }
  return nullptr;
}
