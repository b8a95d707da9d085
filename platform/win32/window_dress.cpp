// What Windows' shell and pen services are told of the game's window beyond
// its size: the program's icon at the sizes the window's DPI asks for (the
// small one in the caption and the taskbar), and a pen that taps where it
// touches down: press-and-hold, which would hold back every pen-down to see
// whether it becomes a right-click, is turned off, and so are flicks.
#include "platform/win32/backend.h"

namespace win32 {

namespace {

// The pen service's window property and its flags, as Microsoft documents
// them for WM_TABLET_QUERYSYSTEMGESTURESTATUS.
constexpr const wchar_t* PenServiceProperty = L"MicrosoftTabletPenServiceProperty";
constexpr DWORD DisablePressAndHold = 0x00000001;  // TABLET_DISABLE_PRESSANDHOLD
constexpr DWORD DisableFlicks = 0x00010000;        // TABLET_DISABLE_FLICKS

// The first icon group of the module: the program has one.
LPWSTR FirstIconGroup(HMODULE module) {
  LPWSTR found = nullptr;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) -> BOOL {
        *reinterpret_cast<LPWSTR*>(first) = name;
        return FALSE;  // the first is enough
      },
      reinterpret_cast<LONG_PTR>(&found));
  return IS_INTRESOURCE(found) ? found : nullptr;  // a named group's text would not outlive the call
}

int MetricForDpi(int index, UINT dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  static const auto call = reinterpret_cast<ForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  return call != nullptr ? call(index, dpi) : GetSystemMetrics(index);
}

}  // namespace

DWORD PenGestures() { return DisablePressAndHold | DisableFlicks; }

void DressWindow(HWND window, HMODULE module) {
  // The atom is added first, as documented: the property is looked up by it.
  GlobalAddAtomW(PenServiceProperty);
  SetPropW(window, PenServiceProperty, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(PenGestures())));
  // The class's icons, drawn for the window's DPI from the icon group's
  // nearest image (the group holds 16 to 256 pixels); the class is the
  // game's alone, and its icons last as long as the program.
  if (LPWSTR group = FirstIconGroup(module)) {
    const UINT dpi = DpiOf(window);
    const struct {
      int slot, width, height;
    } icons[] = {{GCLP_HICONSM, SM_CXSMICON, SM_CYSMICON}, {GCLP_HICON, SM_CXICON, SM_CYICON}};
    for (const auto& icon : icons) {
      if (HANDLE image = LoadImageW(module, group, IMAGE_ICON, MetricForDpi(icon.width, dpi),
                                    MetricForDpi(icon.height, dpi), 0)) {
        SetClassLongPtrW(window, icon.slot, reinterpret_cast<LONG_PTR>(image));
      }
    }
  }
}

void UndressWindow(HWND window) { RemovePropW(window, PenServiceProperty); }

}  // namespace win32
