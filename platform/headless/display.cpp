// The headless backend's display: display memory in a plain buffer, display
// settings with an orientation a test sets, and message boxes that are recorded.
#include <algorithm>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace headless {

namespace {

constexpr std::size_t ScreenBytes = 240 * 320 * 2;

std::size_t MemoryFor(const GXDisplayProperties& p) {
  const std::size_t rows = p.cyHeight;
  const std::size_t pitch = p.cbyPitch > 0 ? static_cast<std::size_t>(p.cbyPitch) : 0;
  return std::max(rows * pitch, ScreenBytes);
}

}  // namespace

State state;

GXDisplayProperties DefaultDisplayProperties() { return {240, 320, 2, 480, 16, kfDirect565}; }

void Reset() {
  state = State{};
  ForgetPosts();
  state.displayMemory.assign(MemoryFor(state.properties), 0);
}

void SetDisplayProperties(const GXDisplayProperties& properties) {
  state.properties = properties;
  state.displayMemory.assign(MemoryFor(properties), 0);
}

void SetOrientation(DWORD orientation) { state.orientation = orientation; }
DWORD Orientation() { return state.orientation; }
int OrientationChanges() { return state.orientationChanges; }

bool DisplayOpen() { return state.displayOpen; }
const std::vector<std::uint8_t>& DisplayMemory() { return state.displayMemory; }
std::uint64_t Presents() { return state.presents; }

void CaptureFrame(std::uint64_t present) {
  state.capturePresent = present;
  state.capturedFrame.clear();
}
const std::vector<std::uint8_t>& CapturedFrame() { return state.capturedFrame; }

void SetMessageBoxResults(std::vector<int> results) {
  state.messageBoxResults = results.empty() ? std::vector<int>{IDOK} : std::move(results);
}
const std::vector<MessageBoxCall>& MessageBoxes() { return state.messageBoxes; }

}  // namespace headless

using headless::state;

GXDisplayProperties GXGetDisplayProperties() { return state.properties; }

int GXOpenDisplay(HWND, DWORD) {
  if (state.displayMemory.empty()) state.displayMemory.assign(headless::MemoryFor(state.properties), 0);
  state.displayOpen = true;
  return 1;
}

int GXCloseDisplay() {
  if (!state.displayOpen) return 0;
  state.displayOpen = false;
  return 1;
}

void* GXBeginDraw() {
  if (!state.displayOpen) return nullptr;
  state.frameBegun = true;
  return state.displayMemory.data();
}

int GXEndDraw() {
  if (!state.frameBegun) return 0;
  state.frameBegun = false;
  ++state.presents;
  if (state.presents == state.capturePresent) state.capturedFrame = state.displayMemory;
  return 1;
}

LONG ChangeDisplaySettingsEx(LPCWSTR, DEVMODEW* mode, HWND, DWORD flags, void*) {
  if (mode == nullptr || (mode->dmFields & DM_DISPLAYORIENTATION) == 0) return 0;
  if (flags & CDS_TEST) {
    mode->dmDisplayOrientation = state.orientation;
  } else {
    state.orientation = mode->dmDisplayOrientation;
    ++state.orientationChanges;
  }
  return 0;
}

BOOL EnumDisplaySettings(LPCWSTR, DWORD, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  mode->dmDisplayOrientation = state.orientation;
  return TRUE;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::size_t shown = state.messageBoxes.size();
  state.messageBoxes.push_back({text ? text : L"", caption ? caption : L"", type});
  const auto& results = state.messageBoxResults;
  return results[std::min(shown, results.size() - 1)];
}
