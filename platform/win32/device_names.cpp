// The device names of Windows' paths (device_names.h), as Microsoft's "Naming
// Files, Paths, and Namespaces" lists them. Text only, with no system header,
// so that the rule is tested on every build.
#include "platform/win32/device_names.h"

#include <array>
#include <string>

namespace win32 {

namespace {

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool SameLetters(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool IsPortDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3'; }

// The name alone: the last part of the path, cut at its first dot (the
// extension) or colon ("CON:"), without the spaces Windows drops before them.
bool IsReservedName(std::wstring_view part) {
  part = part.substr(0, part.find_first_of(L".:"));
  while (!part.empty() && part.back() == L' ') part.remove_suffix(1);
  constexpr std::array<std::wstring_view, 6> Plain = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const std::wstring_view name : Plain) {
    if (SameLetters(part, name)) return true;
  }
  if (part.size() == 4 && IsPortDigit(part[3])) {
    return SameLetters(part.substr(0, 3), L"COM") || SameLetters(part.substr(0, 3), L"LPT");
  }
  return false;
}

bool IsDriveLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// After \\?\ (or \??\): a drive (C:\), a share (UNC\) or a volume (Volume{...})
// is a file system path; anything else reaches the system's object names, devices among them.
bool NamesAFileSystem(std::wstring_view rest) {
  if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == L':') return true;
  const std::wstring_view first = rest.substr(0, rest.find(L'\\'));
  return SameLetters(first, L"UNC") || (first.size() > 7 && SameLetters(first.substr(0, 7), L"Volume{"));
}

}  // namespace

bool NamesADevice(std::wstring_view path) {
  std::wstring text(path);
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  const std::wstring_view whole = text;
  if (whole.starts_with(L"\\\\.\\")) return true;
  if (whole.starts_with(L"\\\\?\\") || whole.starts_with(L"\\??\\")) {
    if (!NamesAFileSystem(whole.substr(4))) return true;
  }
  std::wstring_view last = whole.substr(whole.find_last_of(L'\\') == std::wstring_view::npos ? 0 : whole.find_last_of(L'\\') + 1);
  // A drive-relative path ("C:CON") names its file after the colon.
  if (last.size() >= 2 && IsDriveLetter(last[0]) && last[1] == L':') last.remove_prefix(2);
  return IsReservedName(last);
}

}  // namespace win32
