// The browser program's entry: runs WinMain (its waits yield to the browser
// through Asyncify), then tells the page how the program ended.
#include "platform/common/fixed_seed.h"
#include "platform/common/resource_table.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

int main() {
  wchar_t noArguments[] = L"";
  // The pictures that the first frame does not show come in beside the module.
  tolvane_page_pictures_room(ProgramResources.apart.data(), static_cast<int>(ProgramResources.apart.size()));
  // The levels' seed is this session's, read once by name (the record names
  // it too), whatever reads the page's clock first.
  crt::FixSeed(web::SessionSeed());
  const int exitCode = WinMain(window_record::Module(), nullptr, noArguments, SW_SHOW);
  tolvane_page_ended(exitCode, web::state.restoredOther ? 1 : 0);
  return exitCode;
}
