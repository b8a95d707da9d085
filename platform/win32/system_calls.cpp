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
