// The Windows backend's own parts, cross-built and run under Wine: the calls
// its pauses make (the timer, the timer period and when it is held), the
// foreground request, the command line, and the program's version resource.
// Which timer the pauses use is settled at the first pause of a process, so
// the timer tests and the fallback's run as separate programs (CTest runs this
// one twice, each with a filter: tests/platform/win32/program/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/backend.h"
#include "platform/win32/command_line.h"
#include "platform/win32/session_file.h"
#include "tests/platform/win32/program/recording_calls.h"

namespace {

// A window class of this program whose windows do nothing of their own: for
// tests that need real windows for the system to find or dress.
bool RegisterPlainClass(const wchar_t* name) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass) != 0;
}

using recording_calls::calls;

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.name);
  return names;
}

std::size_t Count(const std::string& name) {
  const std::vector<std::string> names = Names();
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

// The message loop's next message, with one waiting so that it returns at once.
void NextMessage() {
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
  MSG message{};
  ASSERT_GT(GetMessageW(&message, nullptr, 0, 0), 0);  // the game's GetMessageW, as WinMain calls it
  EXPECT_EQ(message.message, static_cast<UINT>(WM_APP));
}

// A panel's slide as the game plays it: its pauses, one after another.
void Slide(int rows, DWORD milliseconds) {
  for (int row = 0; row < rows; ++row) Sleep(milliseconds);  // the game's Sleep: the paced pause
}

TEST(HighResolutionTimer, PausesWaitOnItAndNeverTouchTheTimerPeriod) {
  recording_calls::offerTimer = true;
  calls.clear();
  Slide(20, 6);
  NextMessage();
  Slide(20, 4);
  NextMessage();
  EXPECT_EQ(Count("create timer"), 1u) << "one timer for the program's life";
  EXPECT_GE(Count("wait on timer"), 1u) << "the pauses wait on it";
  EXPECT_EQ(Count("begin period"), 0u);
  EXPECT_EQ(Count("end period"), 0u);
  EXPECT_EQ(Count("sleep"), 0u);
  for (const auto& call : calls) {
    // No wait outlasts its pause: each is what is left until the deadline.
    if (call.name == "wait on timer") {
      EXPECT_LE(call.value, 60'000) << "100 ns units";
    }
  }
}

TEST(TimerPeriod, IsHeldOnlyWhileAMessagesAnimationsRun) {
  recording_calls::offerTimer = false;  // before Windows 10 1803: no high-resolution timer
  calls.clear();

  Slide(10, 6);  // a panel rises
  std::vector<std::string> names = Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "create timer");
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[1], "begin period") << "taken before the first wait";
  EXPECT_EQ(Count("begin period"), 1u) << "and kept for the rest of the slide";
  EXPECT_EQ(Count("end period"), 0u) << "not given up between the frames";
  EXPECT_GE(Count("sleep"), 1u);

  NextMessage();  // the loop asks for the next message: the animations are over
  EXPECT_EQ(Names().back(), "end period");
  EXPECT_EQ(Count("end period"), 1u);

  calls.clear();
  NextMessage();  // idle: a message that does not animate
  NextMessage();
  EXPECT_TRUE(calls.empty()) << "no period while idle; first call: " << (calls.empty() ? "" : calls[0].name);

  Sleep(0);  // a pause of nothing waits for nothing
  EXPECT_TRUE(calls.empty());

  Slide(5, 4);  // the next animation takes it again, then gives it up
  NextMessage();
  names = Names();
  EXPECT_EQ(Count("begin period"), 1u);
  EXPECT_EQ(Count("end period"), 1u);
  EXPECT_EQ(names.front(), "begin period");
  EXPECT_EQ(names.back(), "end period");
  for (const auto& call : calls) {
    if (call.name == "sleep") {
      EXPECT_LE(call.value, 4) << "a sleep never outlasts its pause";
    }
    if (call.name == "begin period" || call.name == "end period") {
      EXPECT_EQ(call.value, 1);
    }
  }
}

TEST(Foreground, TheGamesHandleWithTheOwnedWindowsBitNamesTheGamesWindow) {
  struct Case {
    std::uintptr_t requested, game, target;
  };
  const Case cases[] = {
      {0x10A24 | 1, 0x10A24, 0x10A24},  // an even handle, the bit set: the game's window
      {0x10A24, 0x10A24, 0x10A24},      // the bit clear
      {0x10A25, 0x10A25, 0x10A25},      // an odd handle stays whole: masking alone would name 0x10A24
      {0x10A26 | 1, 0x10A24, 0x10A27},  // another window is passed on as it stands
      {0x10A25, 0, 0x10A25},            // before the game's window exists
  };
  for (const Case& c : cases) {
    const auto target = win32::ForegroundTarget(reinterpret_cast<HWND>(c.requested),
                                                        reinterpret_cast<HWND>(c.game));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(target), c.target) << std::hex << c.requested << " " << c.game;
  }
}

TEST(Foreground, TheGamesCallReachesTheSystemThroughTheBackend) {
  calls.clear();
  SetForegroundWindow(reinterpret_cast<HWND>(std::uintptr_t{0x2F00}));  // as the game writes it
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "foreground");
  EXPECT_EQ(calls[0].value, 0x2F00);
}

// A second start lets the process of the copy it finds take the foreground,
// that process only, and only when it finds one.
TEST(Foreground, ASecondStartAllowsOnlyTheProcessOfTheCopyItFinds) {
  const wchar_t* const className = L"TolvaneForegroundTest";
  ASSERT_TRUE(RegisterPlainClass(className));
  HWND running = CreateWindowExW(0, className, L"Running copy", WS_OVERLAPPED, 0, 0, 10, 10,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(running, nullptr);
  calls.clear();
  EXPECT_EQ(FindWindowW(L"TolvaneForegroundTest", L"Running copy"), running);  // as the game writes it
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "allow foreground");
  EXPECT_EQ(calls[0].value, static_cast<std::int64_t>(GetCurrentProcessId()));
  calls.clear();
  EXPECT_EQ(FindWindowW(L"TolvaneForegroundTest", L"No such copy"), nullptr);
  EXPECT_TRUE(calls.empty()) << "the first start allows nobody";
  DestroyWindow(running);
  UnregisterClassW(className, GetModuleHandleW(nullptr));
}

// The record's file: a device's name is refused before anything is opened; a
// link or a junction (a name surrogate) is refused once looked at, never
// opened for writing; any other reparse point (a synced folder's cloud file,
// a deduplicated file) is a file, opened through the system so that its
// filter sees the write; a plain file is opened as itself.
TEST(RecordFile, RefusesDevicesUnopenedAndOnlyNameSurrogatesOfReparsePoints) {
  wchar_t temporary[MAX_PATH] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH, temporary), 0u);
  const std::wstring folder = std::wstring(temporary) + L"tolvane-record-test-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring existing = folder + L"\\existing.txt";
  const std::wstring fresh = folder + L"\\fresh.txt";
  const HANDLE made = CreateFileW(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);

  constexpr DWORD Symlink = 0xA000000C, Junction = 0xA0000003, Cloud = 0x9000601A, Dedup = 0x80000013;
  constexpr std::int64_t Itself = FILE_FLAG_OPEN_REPARSE_POINT;
  const struct {
    std::wstring path;
    DWORD pretendTag;
    const wchar_t* refusal;  // "" when the record starts
    std::vector<std::string> names;
    std::int64_t writeFlags;  // the flags the file is opened for writing with, when it is
  } cases[] = {
      {L"COM1", 0, L"(a device)", {}, 0},
      {L"nul.txt", 0, L"(a device)", {}, 0},
      {folder + L"\\LPT1 .log", 0, L"(a device)", {}, 0},
      {L"\\\\.\\pipe\\tolvane", 0, L"(a device)", {}, 0},
      {L"\\\\?\\GLOBALROOT\\Device\\Serial0", 0, L"(a device)", {}, 0},
      {folder, 0, L"(a folder)", {"look at file", "file facts"}, 0},
      {existing, Symlink, L"(a link)", {"look at file", "file facts"}, 0},
      {existing, Junction, L"(a link)", {"look at file", "file facts"}, 0},
      {existing, Cloud, L"", {"look at file", "file facts", "open for writing", "file facts"}, 0},
      {existing, Dedup, L"", {"look at file", "file facts", "open for writing", "file facts"}, 0},
      {existing, 0, L"", {"look at file", "file facts", "open for writing", "file facts"}, Itself},
      {fresh, 0, L"", {"look at file", "open for writing", "file facts"}, Itself},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    DeleteFileW(fresh.c_str());
    recording_calls::pretendReparseTag = c.pretendTag;
    calls.clear();
    win32::PrepareRecord(c.path, 7);
    const std::wstring refusal = win32::StartRecord();
    win32::StopRecord();
    recording_calls::pretendReparseTag = 0;
    if (*c.refusal == L'\0') {
      EXPECT_TRUE(refusal.empty()) << std::string(refusal.begin(), refusal.end());
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::wstring::npos) << std::string(refusal.begin(), refusal.end());
    }
    EXPECT_EQ(Names(), c.names);
    for (const auto& call : calls) {
      if (call.name == "look at file") {
        EXPECT_EQ(call.value, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS) << "looked at as itself";
      }
      if (call.name == "open for writing") {
        EXPECT_EQ(call.value & FILE_FLAG_OPEN_REPARSE_POINT, c.writeFlags);
      }
    }
  }
  win32::PrepareRecord(L"", 0);
  DeleteFileW(existing.c_str());
  DeleteFileW(fresh.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(ProgramOptions, ReadsTheWindowsCommandLine) {
  using Action = win32::ProgramOptions::Action;
  struct Case {
    std::vector<std::wstring> arguments;
    Action action;
    std::optional<std::uint32_t> seed;
    std::wstring error;  // the start of the message
  };
  const Case cases[] = {
      {{}, Action::Play, std::nullopt, L""},
      {{L"--seed", L"42"}, Action::Play, 42u, L""},
      {{L"--seed=4294967295"}, Action::Play, 4294967295u, L""},
      {{L"C:\\Users\\me\\Desktop\\notes.txt"}, Action::Play, std::nullopt, L""},  // a file dropped on the program
      {{L"extra", L"--seed", L"7", L"more"}, Action::Play, 7u, L""},             // a shortcut's leftovers
      {{L"-"}, Action::Play, std::nullopt, L""},
      {{L"--", L"--bogus"}, Action::Play, std::nullopt, L""},
      {{L"--help"}, Action::Help, std::nullopt, L""},
      {{L"/?"}, Action::Help, std::nullopt, L""},
      {{L"--seed", L"3", L"--version", L"--bogus"}, Action::Version, std::nullopt, L""},
      {{L"--bogus", L"--help"}, Action::Error, std::nullopt, L"unknown option '--bogus'"},
      {{L"--bogus=1"}, Action::Error, std::nullopt, L"unknown option '--bogus'"},
      {{L"-x"}, Action::Error, std::nullopt, L"unknown option '-x'"},
      {{L"--seed"}, Action::Error, std::nullopt, L"--seed needs a value"},
      {{L"--seed", L"4294967296"}, Action::Error, std::nullopt,
       L"--seed takes a whole number from 0 to 4294967295, not '4294967296': it is larger than 4294967295"},
      {{L"--seed", L" 5"}, Action::Error, std::nullopt, L"--seed takes a whole number from 0 to 4294967295, not ' 5'"},
      {{L"--seed", L"\x0665"}, Action::Error, std::nullopt, L"--seed takes a whole number"},  // an Arabic-Indic five
      {{L"--seed="}, Action::Error, std::nullopt, L"--seed takes a whole number from 0 to 4294967295, not '': it is empty"},
      {{L"--record"}, Action::Error, std::nullopt, L"--record needs a value"},
      {{L"--record="}, Action::Error, std::nullopt, L"--record needs a file name"},
      {{L"--watch"}, Action::Error, std::nullopt, L"--watch needs a value"},
      {{L"--watch="}, Action::Error, std::nullopt, L"--watch needs a record or a link"},
      {{L"--watch", L"run.txt", L"--seed", L"3"}, Action::Error, std::nullopt, L"--seed and --watch do not go together"},
  };
  for (const Case& c : cases) {
    const win32::ProgramOptions options = win32::ReadProgramOptions(c.arguments);
    const std::wstring first = c.arguments.empty() ? L"(none)" : c.arguments[0];
    EXPECT_EQ(options.action, c.action) << std::string(first.begin(), first.end());
    EXPECT_EQ(options.seed, c.action == Action::Play ? c.seed : std::nullopt);
    EXPECT_EQ(options.error.rfind(c.error, 0), 0u) << std::string(options.error.begin(), options.error.end());
    EXPECT_EQ(options.error.find(L'\n'), std::wstring::npos) << "one line";
  }
  EXPECT_EQ(win32::ReadProgramOptions({L"--record", L"C:\\a b\\game.txt"}).record, L"C:\\a b\\game.txt");
  EXPECT_EQ(win32::ReadProgramOptions({L"--record=game.txt", L"--seed", L"5"}).record, L"game.txt");
  EXPECT_EQ(win32::ReadProgramOptions({L"game.txt"}).record, L"") << "a file alone is not a record";
  EXPECT_EQ(win32::ReadProgramOptions({L"--watch", L"C:\\a b\\run.txt", L"--record", L"w.txt"}).watch,
            L"C:\\a b\\run.txt");
  EXPECT_EQ(win32::ReadProgramOptions({L"--watch=#run=abc"}).watch, L"#run=abc");
  EXPECT_EQ(win32::VersionText("0.1.0"), L"tolvane 0.1.0");
  for (const wchar_t* option : {L"--seed N", L"--record FILE", L"--watch FILE|LINK", L"--help", L"--version", L"ignored"}) {
    EXPECT_NE(win32::UsageText().find(option), std::wstring::npos) << "the usage names each option";
  }
}

// A second start looks for the running copy by its class and the game's
// title; a copy watching a run has the replay's mark after that title, and
// is found too, so that a second start brings it forward instead of starting
// another game. Nothing else of the class is taken for the game.
TEST(SecondStart, FindsTheGameAndAWatchingCopyOfIt) {
  const wchar_t* const className = L"TolvaneSecondStartTest";
  ASSERT_TRUE(RegisterPlainClass(className));
  struct Case {
    const wchar_t* title;
    bool found;
  };
  const Case cases[] = {
      {L"Tolvane", true},
      {L"Tolvane: replay 3/7, paused", true},
      {L"Tolvane: replay 0/0, ended", true},
      {L"Tolvane: replayed", false},
      {L"Tolvane 2", false},
      {L"Other: replay 1/2", false},
  };
  for (const Case& c : cases) {
    HWND window = CreateWindowExW(0, className, c.title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindWindowW(className, L"Tolvane") == window, c.found)
        << std::string(c.title, c.title + std::wcslen(c.title));
    EXPECT_EQ(FindWindowW(L"NoSuchClass", L"Tolvane"), nullptr);
    DestroyWindow(window);
  }
}

// The built program's version resource, as Explorer's properties read it.
std::wstring VersionValue(const std::vector<BYTE>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// The program's path on the host, as Wine's drive Z: sees it.
std::wstring ProgramPath() {
  std::wstring exe = L"Z:";
  for (const char c : std::string(TOLVANE_EXE)) exe += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return exe;
}

// The built program, loaded for its resources only (nothing of it runs).
struct ProgramResources {
  HMODULE module = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ProgramResources() = default;
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  ~ProgramResources() {
    if (module != nullptr) FreeLibrary(module);
  }
  std::string Bytes(LPCWSTR name, LPCWSTR type) const {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) return "";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data == nullptr ? "" : std::string(data, SizeofResource(module, found));
  }
};

// The manifest Windows' loader reads before the program runs: resource 1 of RT_MANIFEST.
TEST(Manifest, AsksForPerMonitorDpiThemedControlsWindows10LongPathsAndNoElevation) {
  const ProgramResources program;
  ASSERT_NE(program.module, nullptr);
  const std::string manifest = program.Bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty()) << "no manifest in " << TOLVANE_EXE;
  for (const char* part : {
           R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)",
           R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>)",
           R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
           R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
           R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>)",
           R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
           "version=\"" TOLVANE_VERSION ".0\"",
       }) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(manifest.find("@"), std::string::npos) << "every placeholder filled in";
}

// The icon group: every size Windows asks for, the 256 as PNG; and the
// window's class takes its small and large icon from it at the system's sizes.
TEST(Icons, TheGroupHoldsEverySizeAndTheWindowGetsItsSmallIcon) {
  const ProgramResources program;
  ASSERT_NE(program.module, nullptr);
  const std::string group = program.Bytes(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u);
  const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(group[i])); };
  const std::size_t count = byte(4) | byte(5) << 8;
  ASSERT_EQ(group.size(), 6 + 14 * count);
  std::vector<int> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 14 * i;
    const int width = byte(entry) == 0 ? 256 : static_cast<int>(byte(entry));
    sizes.push_back(width);
    const unsigned id = byte(entry + 12) | byte(entry + 13) << 8;
    const std::string image = program.Bytes(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    if (width == 256) {
      EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "the 256-pixel image is a PNG";
    } else {
      EXPECT_EQ(image.substr(0, 4), std::string("\x28\0\0\0", 4)) << width << ": a bitmap";
    }
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));

  const wchar_t* const className = L"TolvaneIconTest";
  ASSERT_TRUE(RegisterPlainClass(className));
  HWND window = CreateWindowExW(0, className, L"Icons", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  win32::DressWindow(window, program.module);
  const auto sizeOf = [](ULONG_PTR icon) {
    ICONINFO info{};
    if (icon == 0 || !GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return SIZE{0, 0};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
  };
  const SIZE small = sizeOf(GetClassLongPtrW(window, GCLP_HICONSM));
  EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));
  const SIZE large = sizeOf(GetClassLongPtrW(window, GCLP_HICON));
  EXPECT_EQ(large.cx, GetSystemMetrics(SM_CXICON));
  DestroyWindow(window);
  UnregisterClassW(className, GetModuleHandleW(nullptr));
}

// The pen: press-and-hold and flicks off for the game's window, by the pen
// service's property and by the answer to its query, so that a tap lands at
// pen-down. The window is adapted as the program's is, as it is created.
TEST(Pen, PressAndHoldAndFlicksAreOffForTheWindow) {
  const wchar_t* const className = L"TolvanePenTest";
  ASSERT_TRUE(RegisterPlainClass(className));
  win32::AdaptGameWindow();
  HWND window = CreateWindowExW(0, className, L"Pen", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(win32::GameWindow(), window);
  constexpr DWORD PressAndHold = 0x1, Flicks = 0x10000;  // TABLET_DISABLE_PRESSANDHOLD, TABLET_DISABLE_FLICKS
  const auto property = reinterpret_cast<std::uintptr_t>(GetPropW(window, L"MicrosoftTabletPenServiceProperty"));
  EXPECT_EQ(property & PressAndHold, PressAndHold);
  EXPECT_EQ(property & Flicks, Flicks);
  const auto answer = static_cast<DWORD>(SendMessageW(window, 0x02CC /* WM_TABLET_QUERYSYSTEMGESTURESTATUS */, 0, 0));
  EXPECT_EQ(answer & (PressAndHold | Flicks), PressAndHold | Flicks);
  win32::UndressWindow(window);
  EXPECT_EQ(GetPropW(window, L"MicrosoftTabletPenServiceProperty"), nullptr) << "removed before the window goes";
  DestroyWindow(window);
  UnregisterClassW(className, GetModuleHandleW(nullptr));
}

TEST(VersionResource, NamesTheProductItsVersionAndWhatItIs) {
  const std::wstring exe = ProgramPath();
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
  ASSERT_GT(size, 0u) << "no version resource in " << TOLVANE_EXE;
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));

  const std::string version = TOLVANE_VERSION;
  const std::wstring wideVersion(version.begin(), version.end());
  EXPECT_EQ(VersionValue(block, L"ProductName"), L"Tolvane");
  EXPECT_EQ(VersionValue(block, L"ProductVersion"), wideVersion);
  EXPECT_EQ(VersionValue(block, L"FileVersion"), wideVersion);
  EXPECT_EQ(VersionValue(block, L"FileDescription"), L"Tolvane puzzle game");
  EXPECT_EQ(VersionValue(block, L"OriginalFilename"), L"tolvane.exe");

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch), 3);
  EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
  EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
  EXPECT_EQ(fixed->dwProductVersionMS, major << 16 | minor);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

}  // namespace
