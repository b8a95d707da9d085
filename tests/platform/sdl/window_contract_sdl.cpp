// The window contract over the SDL backend on SDL's dummy video driver: the
// window system's minimise and restore arrive as SDL window events, and the
// other copy is a real single-instance listener in this process.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/common/game_display.h"
#include "platform/common/window_record.h"
#include "platform/sdl/backend.h"
#include "tests/platform/common/window_contract.h"

namespace window_contract {

namespace {

single_instance::Listener otherCopy;
std::mutex otherCopyMutex;
std::condition_variable otherCopyHeard;
int restoreRequests = 0;

void Deliver(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  event.window.windowID = SDL_GetWindowID(sdl::state.window);
  SDL_PushEvent(&event);
}

}  // namespace

void BringUp() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Init(SDL_INIT_VIDEO);
}

void BringDown() {
  sdl::Shutdown();
  SDL_Quit();
}

const wchar_t* ClassName() {
  static const std::wstring name = L"TOLVANECONTRACT" + std::to_wstring(getpid());
  return name.c_str();
}

HINSTANCE Module() { return window_record::Module(); }

void MinimiseFromOutside() { Deliver(SDL_WINDOWEVENT_MINIMIZED); }
void RestoreFromOutside() { Deliver(SDL_WINDOWEVENT_RESTORED); }

bool StartOtherCopy(const wchar_t* className) {
  if (!single_instance::Guarded()) return false;  // a system without a guard finds no other copy
  restoreRequests = 0;
  const auto started = otherCopy.Start(sdl::SocketNameFor(className), [](single_instance::Outcome outcome) {
    if (outcome != single_instance::Outcome::Restore) return;
    const std::lock_guard lock(otherCopyMutex);
    ++restoreRequests;
    otherCopyHeard.notify_all();
  });
  return started == single_instance::StartResult::Listening;
}

void StopOtherCopy() { otherCopy.Stop(); }

int RestoreRequestsAtOtherCopy(int expected) {
  std::unique_lock lock(otherCopyMutex);
  otherCopyHeard.wait_for(lock, std::chrono::seconds(30), [&] { return restoreRequests >= expected; });
  return restoreRequests;
}

bool PostsEndWithTheLoop() { return true; }

std::uint64_t FramesShown() { return game_display::FramesShown(); }

}  // namespace window_contract
