// The headless backend's start of the program: what a system does when the
// program is launched, for the replay tool and the tests, which are the
// backend's programs (it has no main of its own).
#include "platform/common/window_record.h"
#include "platform/headless/headless.h"

namespace headless {

int StartProgram() {
  wchar_t noArguments[] = L"";
  return WinMain(window_record::Module(), nullptr, noArguments, SW_SHOW);
}

}  // namespace headless
