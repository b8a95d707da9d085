// The Windows program's entry: its options (platform/win32/command_line.h),
// per-monitor DPI awareness, the window adapter, then the game's WinMain; its
// result is the exit code.
#include "platform/common/fixed_seed.h"
#include "platform/common/run_watch.h"
#include "platform/common/wide_text.h"
#include "platform/win32/backend.h"
#include "platform/win32/command_line.h"
#include "platform/win32/session_file.h"

#include <shellapi.h>  // after <windows.h>, which backend.h brings

#ifndef TOLVANE_VERSION
#error "the build names the version (TOLVANE_VERSION)"
#endif

namespace {

// The window is sized in real pixels at a whole factor of the picture, so the
// system must not stretch it on a high-density screen. Per-monitor awareness
// (version 2) where the system has it, else the older system-wide awareness.
// The program's manifest (resources/tolvane.manifest.in) declares the same
// before any code runs, and then this changes nothing (the call is refused);
// it stays for a loader that does not read the manifest's DPI settings.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user = GetModuleHandleW(L"user32.dll");
  const auto setContext =
      reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
  if (setContext != nullptr && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  SetProcessDPIAware();
}

// The arguments after the program's name, split by the system's own rules
// (quotes, backslashes), as wide text: a dropped file's name may be any text.
std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  for (int i = 1; split != nullptr && i < count; ++i) arguments.emplace_back(split[i]);
  LocalFree(split);
  return arguments;
}

// A window program has no console to write to: it answers in a message box.
void Tell(const std::wstring& text, UINT icon) { MessageBoxW(nullptr, text.c_str(), L"Tolvane", MB_OK | icon); }

}  // namespace

int main() {
  using Action = win32::ProgramOptions::Action;
  const win32::ProgramOptions options = win32::ReadProgramOptions(Arguments());
  BecomeDpiAware();  // the message boxes too are drawn crisp
  switch (options.action) {
    case Action::Help:
      Tell(win32::UsageText(), MB_ICONINFORMATION);
      return 0;
    case Action::Version:
      Tell(win32::VersionText(TOLVANE_VERSION), MB_ICONINFORMATION);
      return 0;
    case Action::Error:
      Tell(options.error + L"\n\n" + win32::UsageText(), MB_ICONERROR);
      return 2;
    case Action::Play:
      break;
  }
  // A run to watch is read whole before any window: one that cannot be
  // watched is named in one line, and the program ends as the replay tool does.
  std::optional<DWORD> watchedSeed;
  if (!options.watch.empty()) {
    const run_link::Reading reading = run_watch::ReadRun(wide_text::Utf8FromWide(options.watch.c_str()));
    if (!reading.run) {
      Tell(L"Cannot watch " + wide_text::WideFromUtf8(reading.reason), MB_ICONERROR);
      return 2;
    }
    watchedSeed = reading.run->seed;
    win32::PrepareWatch(*reading.run);
  }
  // The levels are laid out from the watched run's seed or --seed instead of
  // the tick count; a record names its seed, so without either the tick
  // count is read here and fixed.
  const DWORD seed = watchedSeed ? *watchedSeed : options.seed ? *options.seed : GetTickCount();
  if (watchedSeed || options.seed || !options.record.empty()) crt::FixSeed(seed);
  // The file is opened only once this copy knows it plays (window.cpp).
  if (!options.record.empty()) win32::PrepareRecord(options.record, seed);
  win32::AdaptGameWindow();
  WCHAR noArguments[] = L"";
  const int code = WinMain(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWDEFAULT);
  win32::StopRecord();
  // The player asked for a record they would not get: the game did not start.
  if (const std::wstring refusal = win32::RecordRefusal(); !refusal.empty()) {
    Tell(refusal, MB_ICONERROR);
    return 1;
  }
  return code;
}
