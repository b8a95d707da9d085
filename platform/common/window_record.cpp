// The shared window record's helpers, the desktop meanings of the window
// system's minimise and restore, and the recording of what came from outside.
#include "platform/common/window_record.h"

// The handles are addresses of these: only their identity matters.
struct WindowHandle {
  int unused;
};

namespace window_record {

namespace {

WindowHandle theWindow{};
WindowHandle otherInstanceWindow{};
char theModule = 0;

}  // namespace

HWND Handle() { return &theWindow; }

HWND OtherInstance() { return &otherInstanceWindow; }

HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(&theModule); }

bool IsOurs(HWND window) { return Current().exists && window == Handle(); }

LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
  const Record& record = Current();
  if (record.windowClass.lpfnWndProc == nullptr) return 0;
  return record.windowClass.lpfnWndProc(Handle(), message, wParam, lParam);
}

void Queue(UINT message, WPARAM wParam, LPARAM lParam) {
  if (Current().ended) return;
  Current().queue.push_back({Handle(), message, wParam, lParam, 0, {}});
}

void QueueInput(UINT message, WPARAM wParam, LPARAM lParam) {
  Record& record = Current();
  if (record.ended) return;
  if (record.inputRecord != nullptr) record.inputRecord->Input(message, lParam);
  Queue(message, wParam, lParam);
}

void Minimised() {
  Record& record = Current();
  if (record.iconic) return;
  record.iconic = true;
  if (record.shown) {
    record.shown = false;
    QueueInput(WM_KILLFOCUS);
  }
}

void Restored() {
  Record& record = Current();
  if (!record.iconic) return;
  record.iconic = false;
  if (!record.shown) QueueInput(WM_USER);
}

void RestoreRequested() { QueueInput(WM_USER); }

void Forget() { static_cast<Record&>(Current()) = Record{}; }

}  // namespace window_record
