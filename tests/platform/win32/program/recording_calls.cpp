// The Windows backend's watched system calls (platform/win32/system_calls.h),
// recorded: linked into the backend's tests in place of the system's, so that
// a test sees each call and its arguments. The waits still really wait, on
// the system's own timer and sleep, and files are really opened, so the
// backend runs as it would; only a file's reparse tag may be pretended.
#include "tests/platform/win32/program/recording_calls.h"

#include <algorithm>
#include <cstdlib>

#include "tests/platform/common/fit_cases.h"

namespace recording_calls {

std::vector<Call> calls;
bool offerTimer = true;
DWORD pretendReparseTag = 0;

std::vector<Monitor> monitors;
UINT windowDpi = 0;
bool tableFrame = false;
POINT cursor{0, 0};

namespace {

long Overlap(const RECT& a, const RECT& b) {
  const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// How far a rectangle lies from a monitor (0 when they touch or overlap).
long Distance(const RECT& a, const RECT& b) {
  const long dx = std::max({0L, b.left - a.right, a.left - b.right});
  const long dy = std::max({0L, b.top - a.bottom, a.top - b.bottom});
  return dx + dy;
}

// As MonitorFromRect with MONITOR_DEFAULTTONEAREST: the monitor the
// rectangle covers most, or the nearest.
const Monitor& MonitorOf(const RECT& rect) {
  const Monitor* best = &monitors.front();
  for (const Monitor& monitor : monitors) {
    const long overlap = Overlap(rect, monitor.bounds);
    const long bestOverlap = Overlap(rect, best->bounds);
    if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && Distance(rect, monitor.bounds) < Distance(rect, best->bounds))) {
      best = &monitor;
    }
  }
  return *best;
}

}  // namespace

}  // namespace recording_calls

namespace win32_calls {

using recording_calls::calls;

HANDLE CreateHighResolutionTimer() {
  calls.push_back({"create timer", 0});
  // Whether Wine honours the high-resolution flag or not, an ordinary
  // waitable timer waits the same way; without one the backend falls back.
  return recording_calls::offerTimer ? CreateWaitableTimerW(nullptr, FALSE, nullptr) : nullptr;
}

bool WaitOnTimer(HANDLE timer, std::int64_t hundredsOfNanoseconds) {
  calls.push_back({"wait on timer", hundredsOfNanoseconds});
  LARGE_INTEGER due{};
  due.QuadPart = -hundredsOfNanoseconds;
  return SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) && WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
}

void SleepMilliseconds(DWORD milliseconds) {
  calls.push_back({"sleep", milliseconds});
  ::SleepEx(milliseconds, FALSE);
}

void BeginFineTimerPeriod() { calls.push_back({"begin period", 1}); }

void EndFineTimerPeriod() { calls.push_back({"end period", 1}); }

BOOL SetForegroundWindow(HWND window) {
  calls.push_back({"foreground", static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(window))});
  return TRUE;
}

RECT WorkAreaOf(const RECT& rect) {
  if (recording_calls::monitors.empty()) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
  }
  return recording_calls::MonitorOf(rect).work;
}

RECT WorkAreaAt(POINT point) { return WorkAreaOf(RECT{point.x, point.y, point.x + 1, point.y + 1}); }

UINT WindowDpi(HWND) { return recording_calls::windowDpi != 0 ? recording_calls::windowDpi : 96; }

SIZE FrameSize(DWORD style, UINT dpi) {
  if (recording_calls::tableFrame) return {fit_cases::FrameWidthAt(dpi), fit_cases::FrameHeightAt(dpi)};
  RECT rect{0, 0, 0, 0};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT CursorPosition() {
  if (!recording_calls::monitors.empty()) return recording_calls::cursor;
  POINT point{0, 0};
  GetCursorPos(&point);
  return point;
}

BOOL AllowSetForegroundWindow(DWORD processId) {
  calls.push_back({"allow foreground", processId});
  return TRUE;
}

HANDLE OpenPath(const std::wstring& path, DWORD access, DWORD creation, DWORD flags) {
  calls.push_back({access == FILE_READ_ATTRIBUTES ? "look at file" : "open for writing", flags});
  const DWORD share = access == FILE_READ_ATTRIBUTES ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
  return CreateFileW(path.c_str(), access, share, nullptr, creation, flags, nullptr);
}

bool ReadFileFacts(HANDLE file, FileFacts& facts) {
  facts = {};
  facts.type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION information{};
  if (facts.type == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information)) {
    facts.attributes = information.dwFileAttributes;
    facts.volume = information.dwVolumeSerialNumber;
    facts.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
  }
  if (recording_calls::pretendReparseTag != 0) {
    facts.attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    facts.reparseTag = recording_calls::pretendReparseTag;
  }
  calls.push_back({"file facts", facts.reparseTag});
  return true;
}

}  // namespace win32_calls
