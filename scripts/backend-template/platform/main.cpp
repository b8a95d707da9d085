// The @name@ program's entry: hands WinMain what the system hands the program.
#include "platform/@name@/backend.h"

int main() {
  wchar_t noArguments[] = L"";
  return WinMain(window_record::Module(), nullptr, noArguments, SW_SHOW);
}
