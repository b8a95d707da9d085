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

struct BuiltIcon {
  ScriptKey name;
  std::vector<ArtPixels> images;  // smallest first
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
// Any other file is taken as it is from the script's folder.
struct BuildPlaces {
  std::string scriptPath;
  std::string artDir;
  std::string outputDir;
};

// Throws ScriptError at the line of the resource at fault.
BuiltResources BuildResources(const ResourceScript& script, const BuildPlaces& places);
