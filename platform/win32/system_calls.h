// The system calls of the Windows backend whose use real Windows judges more
// strictly than Wine does: the timer the pauses wait on, the system's timer
// resolution, the foreground request and its allowance, the record's file
// (Wine has no cloud files, and its links are the host's), and what the
// window's size depends on (the monitors, their work areas and DPIs, the
// frame), which Wine shows only as one monitor at one DPI. They go through this one file, so
// that a test can link its own recording copy (tests/platform/win32/program) and see every
// call the backend makes, with its arguments, which the system itself would
// not show. Each does what its name says and nothing more.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace win32_calls {

// CreateWaitableTimerExW with CREATE_WAITABLE_TIMER_HIGH_RESOLUTION: a timer
// that wakes within a fraction of a millisecond of its due time, whatever the
// system's timer resolution. Null where the system has none (before Windows 10
// version 1803, which refuses the flag).
HANDLE CreateHighResolutionTimer();

// Sets the timer to come due after `hundredsOfNanoseconds` and waits on it;
// false, at once, if the timer could not be set.
bool WaitOnTimer(HANDLE timer, std::int64_t hundredsOfNanoseconds);

// SleepEx, not alertable: wakes at the system timer's next tick after the time.
void SleepMilliseconds(DWORD milliseconds);

// timeBeginPeriod(1) and timeEndPeriod(1): the system's timer ticks every
// millisecond between them, for every program (and the processor wakes that
// often), so the backend holds the period only while the game animates.
void BeginFineTimerPeriod();
void EndFineTimerPeriod();

// The system's SetForegroundWindow.
BOOL SetForegroundWindow(HWND window);

// The work area (the monitor less its taskbars) of the monitor a rectangle
// lies most on, or the nearest one (MonitorFromRect, GetMonitorInfoW).
RECT WorkAreaOf(const RECT& rect);

// The work area of the monitor under a point, or the nearest one.
RECT WorkAreaAt(POINT point);

// The DPI the window is shown at (GetDpiForWindow; 96 where the system has none).
UINT WindowDpi(HWND window);

// What a window of the given style adds around its client area at a DPI
// (AdjustWindowRectExForDpi, or AdjustWindowRectEx where that is missing).
SIZE FrameSize(DWORD style, UINT dpi);

// The mouse pointer's place on the screen (GetCursorPos).
POINT CursorPosition();

// The system's AllowSetForegroundWindow, for one process.
BOOL AllowSetForegroundWindow(DWORD processId);

// CreateFileW, shared for reading with others (and for writing and deletion
// when only the attributes are asked for); INVALID_HANDLE_VALUE on failure,
// with the system's last error.
HANDLE OpenPath(const std::wstring& path, DWORD access, DWORD creation, DWORD flags);

// What an open file is: its type (FILE_TYPE_DISK, ...), its attributes, its
// reparse tag (0 unless a reparse point) and which file it is on which volume.
struct FileFacts {
  DWORD type = FILE_TYPE_UNKNOWN;
  DWORD attributes = 0;
  DWORD reparseTag = 0;
  DWORD volume = 0;
  std::uint64_t index = 0;
};
// False with the system's last error if the facts cannot be read.
bool ReadFileFacts(HANDLE file, FileFacts& facts);

}  // namespace win32_calls
