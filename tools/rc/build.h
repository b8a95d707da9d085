// The resources of a script made real: image files converted and packed, icon
// files assembled, other files read, everything ready for the table.
#pragma once

#include <string>
#include <vector>

#include "tools/rc/art.h"
#include "tools/rc/script.h"

struct BuiltData {
  ScriptKey type;
  ScriptKey name;
  std::vector<std::uint8_t> bytes;
};

// The table keeps an icon's images up to this size, the most a desktop's
// window icon is shown at; the larger ones are for Windows' shell (Explorer's
// large views), which reads them from the .ico, and would only weigh down
// every other build's program (the page's module among them).
inline constexpr int LargestTableIcon = 48;

struct BuiltIcon {
  ScriptKey name;
  std::vector<ArtPixels> images;  // smallest first, up to LargestTableIcon
};

struct BuiltResources {
  std::vector<BuiltData> data;
  std::vector<ScriptString> strings;
  std::vector<ScriptAcceleratorTable> accelerators;
  std::vector<BuiltIcon> icons;
  std::vector<std::string> inputs;  // every file read, for the build's dependencies
};

// Where a script's files come from and go to. A file the script names is made
// by this compiler when its name says how, and written to `outputDir`, where
// the platform's own resource compiler can find it too:
//   <Name>.plain   the plain image of <artDir>/<Name>.png
//   <Name>.packed  that image packed; the build stops if the stream breaks a rule
//   <Name>.ico     an icon of every <artDir>/<Name><size>.png, smallest first
//                  (the table keeps those up to LargestTableIcon)
// Any other file is taken as it is from the script's folder.
struct BuildPlaces {
  std::string scriptPath;
  std::string artDir;
  std::string outputDir;
};

// Throws ScriptError at the line of the resource at fault.
BuiltResources BuildResources(const ResourceScript& script, const BuildPlaces& places);
