// The table of the program's own resources that the resource calls search.
// The resource compiler generates one table from a resource script; the final
// link supplies exactly one (the game's, or a test's), so the calls need no
// registration and no indirection at run time. Backends read accelerators and
// icons through the helpers at the end.
#pragma once

#include <cstddef>
#include <span>

#include "platform/platform.h"

// A resource name or type as the script gives it: a number, or a string when
// `text` is not null.
struct ResourceKey {
  WORD number;
  const WCHAR* text;
};

// A resource found by FindResourceW: its type, its name and its bytes.
struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  const BYTE* data;
  DWORD size;
};

struct StringEntry {
  WORD id;
  const WCHAR* text;  // terminated
};

struct AcceleratorTable {
  ResourceKey name;
  const ACCEL* entries;
  std::size_t count;
};

// One image of an icon group: rows top first, 4 bytes a pixel (red, green,
// blue, alpha), alpha 0 fully transparent.
struct IconImage {
  std::int32_t width;
  std::int32_t height;
  const BYTE* rgba;
};

struct IconGroup {
  ResourceKey name;
  const IconImage* images;  // smallest first
  std::size_t count;
};

struct ResourceTable {
  std::span<const ResourceEntry> resources;
  std::span<const StringEntry> strings;
  std::span<const AcceleratorTable> accelerators;
  std::span<const IconGroup> icons;
  // The space of the resources a build keeps in a file beside the program
  // rather than in it (the page's pictures that its first frame does not
  // show): zero-filled until the program's host copies that file's bytes
  // in, before the program may read them. Their entries point into it.
  // Empty where the program holds all its resources.
  std::span<BYTE> apart;
};

// The program's table, defined by the generated source that the final link
// brings in.
extern const ResourceTable ProgramResources;

// The entries of a table that LoadAcceleratorsW returned; empty for null.
std::span<const ACCEL> AcceleratorEntries(HACCEL table);

// The images of a group that LoadIconW returned; empty for null.
std::span<const IconImage> IconImages(HICON icon);
