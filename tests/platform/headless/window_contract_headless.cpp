// The window contract over the headless backend: the test itself plays the
// window system, as the replay tool's scripts do.
#include "platform/headless/headless.h"
#include "tests/platform/common/window_contract.h"

namespace window_contract {

// A real window system's loop waits for posts from other threads.
void BringUp() {
  headless::Reset();
  headless::WaitForPosts(true);
}
void BringDown() { headless::Reset(); }
const wchar_t* ClassName() { return L"TOLVANECONTRACT"; }
HINSTANCE Module() { return headless::Instance(); }

// What a desktop backend does on its window system's minimise and restore events.
void MinimiseFromOutside() { headless::MinimiseFromOutside(); }
void RestoreFromOutside() { headless::RestoreFromOutside(); }

bool StartOtherCopy(const wchar_t*) {
  headless::SetOtherInstanceRunning(true);
  return true;
}
void StopOtherCopy() { headless::SetOtherInstanceRunning(false); }
int RestoreRequestsAtOtherCopy(int) { return headless::RestoreRequestsSent(); }

bool PostsEndWithTheLoop() { return true; }

std::uint64_t FramesShown() { return headless::Presents(); }

}  // namespace window_contract
