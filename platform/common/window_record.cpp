// The shared window record's helpers and the desktop meanings of the window
// system's minimise and restore.
#include "platform/common/window_record.h"

#include "platform/common/image_placement.h"

struct WindowHandle {
  int unused;
};

namespace window_record {

namespace {

WindowHandle theWindow{};

}  // namespace

HWND Handle() { return &theWindow; }

bool IsOurs(HWND window) { return Current().exists && window == Handle(); }

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
  const Record& record = Current();
  if (record.windowClass.lpfnWndProc == nullptr) return 0;
  return record.windowClass.lpfnWndProc(Handle(), message, wParam, lParam);
}

void Queue(UINT message, WPARAM wParam, LPARAM lParam) {
  Current().queue.push_back({Handle(), message, wParam, lParam, GetTickCount(), {}});
}

void Minimised() {
  Record& record = Current();
  if (record.iconic) return;
  record.iconic = true;
  if (record.shown) {
    record.shown = false;
    Queue(WM_KILLFOCUS);
  }
}

void Restored() {
  Record& record = Current();
  if (!record.iconic) return;
  record.iconic = false;
  if (!record.shown) Queue(WM_USER);
}

void Forget() {
  Record& record = Current();
  record.classRegistered = false;
  record.windowClass = {};
  record.className.clear();
  record.exists = false;
  record.title.clear();
  record.shown = false;
  record.iconic = false;
  record.rect = {0, 0, image_placement::ImageWidth, image_placement::ImageHeight};
  record.queue.clear();
  record.paintDue = false;
  record.quitPosted = false;
  record.quitCode = 0;
}

}  // namespace window_record
