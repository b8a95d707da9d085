// The system's own calls behind platform/win32/system_calls.h.
#include "platform/win32/system_calls.h"

#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32_calls {

HANDLE CreateHighResolutionTimer() {
  return CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
}

bool WaitOnTimer(HANDLE timer, std::int64_t hundredsOfNanoseconds) {
  LARGE_INTEGER due{};
  due.QuadPart = -hundredsOfNanoseconds;  // negative: relative to now
  if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) return false;
  return WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
}

void SleepMilliseconds(DWORD milliseconds) { ::SleepEx(milliseconds, FALSE); }

void BeginFineTimerPeriod() { timeBeginPeriod(1); }

void EndFineTimerPeriod() { timeEndPeriod(1); }

BOOL SetForegroundWindow(HWND window) { return (::SetForegroundWindow)(window); }

namespace {

RECT WorkAreaOfMonitor(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) return info.rcWork;
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A call of user32 that older systems lack, looked up once.
template <typename Call>
Call UserCall(const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

RECT WorkAreaOf(const RECT& rect) { return WorkAreaOfMonitor(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST)); }

RECT WorkAreaAt(POINT point) { return WorkAreaOfMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

UINT WindowDpi(HWND window) {
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  static const auto call = UserCall<GetDpiForWindowCall>("GetDpiForWindow");
  const UINT dpi = call != nullptr && window != nullptr ? call(window) : 0;
  return dpi != 0 ? dpi : 96;
}

SIZE FrameSize(DWORD style, UINT dpi) {
  RECT rect{0, 0, 0, 0};
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = UserCall<AdjustForDpi>("AdjustWindowRectExForDpi");
  if (adjust != nullptr) {
    adjust(&rect, style, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&rect, style, FALSE, 0);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT CursorPosition() {
  POINT point{0, 0};
  GetCursorPos(&point);
  return point;
}

BOOL AllowSetForegroundWindow(DWORD processId) { return ::AllowSetForegroundWindow(processId); }

HANDLE OpenPath(const std::wstring& path, DWORD access, DWORD creation, DWORD flags) {
  const DWORD share = access == FILE_READ_ATTRIBUTES ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
  return CreateFileW(path.c_str(), access, share, nullptr, creation, flags, nullptr);
}

bool ReadFileFacts(HANDLE file, FileFacts& facts) {
  facts = {};
  facts.type = GetFileType(file);
  if (facts.type != FILE_TYPE_DISK) return true;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return false;
  facts.attributes = information.dwFileAttributes;
  facts.volume = information.dwVolumeSerialNumber;
  facts.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  if (facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof(tag))) return false;
    facts.reparseTag = tag.ReparseTag;
  }
  return true;
}

}  // namespace win32_calls
