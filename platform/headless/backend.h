// The headless backend's state, shared by its own source files only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/window_record.h"
#include "platform/headless/headless.h"

namespace headless {

struct State {
  GXDisplayProperties properties = DefaultDisplayProperties();
  std::vector<std::uint8_t> displayMemory;
  bool displayOpen = false;
  bool frameBegun = false;
  std::uint64_t presents = 0;
  std::uint64_t capturePresent = 0;
  std::vector<std::uint8_t> capturedFrame;

  DWORD orientation = DMDO_0;
  int orientationChanges = 0;

  std::vector<int> messageBoxResults{IDOK};
  std::vector<MessageBoxCall> messageBoxes;

  // The window: the record the shared window calls keep, and what the hooks
  // add to it in place of a window system.
  window_record::Record window;
  IdleHandler idleHandler = nullptr;
  bool endedByDriver = false;
  bool waitForPosts = false;
  bool failRegisterClass = false;
  bool failCreateWindow = false;
  BOOL fullScreenResult = TRUE;
  bool otherInstanceRunning = false;
  int restoreRequestsSent = 0;
  std::vector<RealWindowCall> realWindowCalls;
  std::vector<UINT> defaultProcessed;
  HWND foregroundRequest = nullptr;
  bool controlDown = false;

  DWORD ticks = 0;
  std::uint64_t slept = 0;
};

extern State state;

// The program's thread is the one that opens the window; posts from other
// threads not yet taken are dropped on Reset (events.cpp).
void NoteProgramThread();
void ForgetPosts();

}  // namespace headless
