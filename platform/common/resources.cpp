// The resource calls over the program's compiled-in resource table.
#include <algorithm>
#include <cwchar>

#include "platform/common/resource_table.h"
#include "platform/platform.h"

namespace {

// Names and types compare as numbers when both are numbers, and as strings
// without regard to ASCII case when both are strings, as resource names do.
bool Matches(const ResourceKey& key, LPCWSTR wanted) {
  if (wanted == nullptr) return false;
  if (IS_INTRESOURCE(wanted)) {
    return key.text == nullptr && key.number == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(wanted));
  }
  if (key.text == nullptr) return false;
  const auto upper = [](WCHAR c) { return c >= L'a' && c <= L'z' ? static_cast<WCHAR>(c - L'a' + L'A') : c; };
  const WCHAR* a = key.text;
  const WCHAR* b = wanted;
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (upper(*a) != upper(*b)) return false;
  }
  return *a == *b;
}

template <typename Entry>
const Entry* FindNamed(std::span<const Entry> entries, LPCWSTR name) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [name](const Entry& entry) { return Matches(entry.name, name); });
  return found == entries.end() ? nullptr : &*found;
}

const ResourceEntry* EntryOf(HRSRC resource) { return reinterpret_cast<const ResourceEntry*>(resource); }

}  // namespace

HRSRC FindResourceW(HINSTANCE, LPCWSTR name, LPCWSTR type) {
  for (const ResourceEntry& entry : ProgramResources.resources) {
    if (Matches(entry.type, type) && Matches(entry.name, name)) {
      return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(&entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  return reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(EntryOf(resource)->data));
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) { return resource == nullptr ? 0 : EntryOf(resource)->size; }

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  const auto& strings = ProgramResources.strings;
  const auto found = std::find_if(strings.begin(), strings.end(),
                                  [id](const StringEntry& entry) { return entry.id == id; });
  if (found == strings.end()) {
    buffer[0] = 0;
    return 0;
  }
  const std::size_t room = static_cast<std::size_t>(bufferMax) - 1;
  const std::size_t length = std::min(std::wcslen(found->text), room);
  std::copy_n(found->text, length, buffer);
  buffer[length] = 0;
  return static_cast<int>(length);
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
  const AcceleratorTable* table = FindNamed(ProgramResources.accelerators, name);
  return reinterpret_cast<HACCEL>(const_cast<AcceleratorTable*>(table));
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
  const IconGroup* group = FindNamed(ProgramResources.icons, name);
  return reinterpret_cast<HICON>(const_cast<IconGroup*>(group));
}

std::span<const ACCEL> AcceleratorEntries(HACCEL table) {
  if (table == nullptr) return {};
  const auto* accelerators = reinterpret_cast<const AcceleratorTable*>(table);
  return {accelerators->entries, accelerators->count};
}

std::span<const IconImage> IconImages(HICON icon) {
  if (icon == nullptr) return {};
  const auto* group = reinterpret_cast<const IconGroup*>(icon);
  return {group->images, group->count};
}
