// The browser program's entry: runs WinMain (its waits yield to the browser
// through Asyncify), then tells the page how the program ended.
#include "platform/web/page.h"
#include "platform/web/backend.h"

int main() {
  wchar_t noArguments[] = L"";
  const int exitCode = WinMain(window_record::Module(), nullptr, noArguments, SW_SHOW);
  tolvane_page_ended(exitCode, web::state.restoredOther ? 1 : 0);
  return exitCode;
}
