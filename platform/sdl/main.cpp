// The desktop program's entry: reads its arguments, starts SDL's video, runs
// WinMain and returns its exit code. Without a display it says so in one line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/backend.h"
#include "platform/sdl/session_record.h"
#include "platform/sdl/x11_window.h"

namespace {

// SDL's own log lines are for SDL's developers; the player gets ours.
void Discard(void*, int, SDL_LogPriority, const char*) {}

const char* ProgramName(const char* path) {
  if (path == nullptr || *path == '\0') return "tolvane";
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool StartVideo(const char* driver) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// Whether the environment names the displays (X11's DISPLAY, Wayland's
// WAYLAND_DISPLAY), as on Linux and the BSDs; elsewhere (macOS) SDL finds the
// system's one display itself. Chosen by a constant, not by leaving code out,
// so that every build compiles both ways.
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
constexpr bool DisplaysNamedByEnvironment = true;
#else
constexpr bool DisplaysNamedByEnvironment = false;
#endif

// Opens the video system on a real display. Left to itself SDL would try every
// driver it has, printing the complaints of the libraries that fail and
// settling on an invisible off-screen one; so unless the user names a driver,
// only the displays that the environment names are tried.
bool OpenVideo(const char* program) {
  if (HasEnvironment("SDL_VIDEODRIVER")) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    std::fprintf(stderr, "%s: cannot open a window: video driver %s failed (%s)\n", program,
                 std::getenv("SDL_VIDEODRIVER"), SDL_GetError());
    return false;
  }
  if constexpr (DisplaysNamedByEnvironment) {
    const bool x11 = HasEnvironment("DISPLAY");
    const bool wayland = HasEnvironment("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
      std::fprintf(stderr, "%s: cannot open a window: no display available (is DISPLAY or WAYLAND_DISPLAY set?)\n",
                   program);
      return false;
    }
    if ((x11 && StartVideo("x11")) || (wayland && StartVideo("wayland"))) return true;
    std::fprintf(stderr, "%s: cannot open a window: the display %s cannot be reached (%s)\n", program,
                 x11 ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY"), SDL_GetError());
    return false;
  } else {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    std::fprintf(stderr, "%s: cannot open a window: %s\n", program, SDL_GetError());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = ProgramName(argc > 0 ? argv[0] : nullptr);
  SDL_LogSetOutputFunction(Discard, nullptr);
  // The window manager's close is the program's own business (WM_CLOSE),
  // not an automatic quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  sdl::CatchXErrors();
  std::wstring commandLine;
  if (const int code = sdl::ReadArguments(argc, argv, &commandLine); code >= 0) return code;
  if (!OpenVideo(program)) return 1;
  int exitCode = WinMain(window_record::Module(), nullptr, commandLine.data(), SW_SHOW);
  if (sdl::RecordRefused()) exitCode = 1;  // the record asked for could not be made
  // SDL would wait forever to unmap a window destroyed from outside; the
  // process's end closes the display instead.
  if (sdl::WindowLost()) return exitCode;
  sdl::Shutdown();
  SDL_Quit();
  return exitCode;
}
