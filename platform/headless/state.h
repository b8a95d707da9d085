// The headless backend's state, shared by its source files only.
#pragma once

#include <cstdint>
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

  DWORD ticks = 0;
  std::uint64_t slept = 0;
};

extern State state;

}  // namespace headless
