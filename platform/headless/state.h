// The headless backend's state, shared by its source files only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace headless {

struct State {
  GXDisplayProperties properties = DefaultDisplayProperties();
  std::vector<std::uint8_t> displayMemory;
  HWND displayWindow = nullptr;
  bool displayOpen = false;
  bool frameBegun = false;
  std::uint64_t presents = 0;
  std::uint64_t capturePresent = 0;
  std::vector<std::uint8_t> capturedFrame;

  DWORD orientation = DMDO_0;
  int orientationChanges = 0;

  std::vector<int> messageBoxResults{IDOK};
  std::vector<MessageBoxCall> messageBoxes;

  // The window side.
  IdleHandler idleHandler = nullptr;
  bool classRegistered = false;
  WNDCLASSW windowClass{};
  std::wstring className;
  bool windowExists = false;
  std::wstring title;
  bool shown = false;
  RECT rect{0, 26, 240, 294};  // the default placement: full width, below the top bar
  std::deque<MSG> queue;
  bool paintDue = false;
  bool quitPosted = false;
  int quitCode = 0;
  bool endedByDriver = false;
  bool failRegisterClass = false;
  bool failCreateWindow = false;
  BOOL fullScreenResult = TRUE;
  std::vector<UINT> defaultProcessed;
  HWND foregroundRequest = nullptr;
  bool controlDown = false;

  DWORD ticks = 0;
  std::uint64_t slept = 0;
};

extern State state;

}  // namespace headless
