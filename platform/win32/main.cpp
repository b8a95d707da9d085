// The Windows program's entry: per-monitor DPI awareness, the window adapter,
// the command line's --seed, then the game's WinMain; its result is the exit code.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/fixed_seed.h"
#include "platform/win32/backend.h"

namespace {

// The window is sized in real pixels at a whole factor of the picture, so the
// system must not stretch it on a high-density screen. Per-monitor awareness
// (version 2) where the system has it, else the older system-wide awareness.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user = GetModuleHandleW(L"user32.dll");
  const auto setContext =
      reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
  if (setContext != nullptr && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  SetProcessDPIAware();
}

bool ParseSeed(const char* text, std::uint32_t* seed) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
  *seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::uint32_t seed = 0;
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && ParseSeed(argv[i + 1], &seed)) {
      crt::FixSeed(seed);  // the levels are laid out from this seed instead of the tick count
      ++i;
      continue;
    }
    std::fprintf(stderr, "usage: tolvane [--seed N]   (N a whole number from 0 to 4294967295)\n");
    return 2;
  }
  BecomeDpiAware();
  // A second start finds the running copy and asks it to come back; Windows
  // lets it come to the front only if this, the program the user just
  // started, allows it.
  AllowSetForegroundWindow(ASFW_ANY);
  win32_backend::AdaptGameWindow();
  WCHAR noArguments[] = L"";
  return WinMain(GetModuleHandleW(nullptr), nullptr, noArguments, SW_SHOWDEFAULT);
}
