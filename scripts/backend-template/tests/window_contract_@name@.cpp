// The window contract over the @name@ backend: the test pushes the system's
// minimise and restore as its event queue would carry them.
#include "platform/@name@/backend.h"
#include "platform/common/game_display.h"
#include "tests/platform/common/window_contract.h"

namespace window_contract {

void BringUp() {
  @name@::Reset();
  game_display::Reset();
}
void BringDown() { @name@::Reset(); }
const wchar_t* ClassName() { return L"TOLVANECONTRACT"; }
HINSTANCE Module() { return window_record::Module(); }

void MinimiseFromOutside() { @name@::PushEvent({@name@::EventKind::Minimised}); }
void RestoreFromOutside() { @name@::PushEvent({@name@::EventKind::Restored}); }

// This backend has no single-instance guard yet: no other copy to find.
bool StartOtherCopy(const wchar_t*) { return false; }
void StopOtherCopy() {}
int RestoreRequestsAtOtherCopy(int) { return 0; }

bool PostsEndWithTheLoop() { return true; }

std::uint64_t FramesShown() { return game_display::FramesShown(); }

}  // namespace window_contract
