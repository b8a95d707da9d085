// contactsheet: draws every picture the program holds, read back through its
// own resource table and loaders, upright at twice its size and named, into
// one PNG for people to look over.
// Usage: contactsheet <output png> <DejaVu font folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artkit/art_catalogue.h"
#include "tools/artkit/built_art.h"
#include "tools/artkit/png_file.h"
#include "tools/contactsheet/sheet.h"

namespace {

constexpr int Scale = 2;
constexpr int MaxShelfWidth = 1440;  // three message panels side by side

// The sheet's groups, each starting a new shelf: the two large pictures with
// the strips and the digits, the board pieces with the control panel (and the
// icons), then the message panels.
const std::vector<std::vector<std::string>> Layout = {
    {"TitleImage", "StoppedImage", "AppearStrip", "VanishStrip", "DigitFont"},
    {"CellImage", "BlockImage", "RockImage", "PanelImage", "StartStopUpImage", "StartStopDownImage", "HelpUpImage",
     "HelpDownImage", "AboutUpImage", "AboutDownImage", "LevelLabelImage", "ScoreLabelImage", "CounterFrameImage",
     "LogoImage", "MinimizeUpImage", "MinimizeDownImage", "CloseUpImage", "CloseDownImage"},
    {"HelpPanelImage", "AboutPanelImage", "GameOverPanelImage", "NextLevelPanelImage", "ExitConfirmPanelImage",
     "StopConfirmPanelImage"},
};

std::string SizeText(int width, int height) { return std::to_string(width) + "\u00d7" + std::to_string(height); }

Tile ImageTile(const std::string& name) {
  const ArtEntry* entry = FindArt(name);
  if (entry == nullptr) throw std::logic_error("the layout names " + name + ", which is not a catalogue image");
  Tile tile{name, "", LoadBuiltImage(*entry)};
  if (tile.picture.width == 0) {
    throw std::runtime_error("the program's resources hold no usable " + name + " (id " +
                             std::to_string(entry->id) + ")");
  }
  tile.detail = "#" + std::to_string(entry->id) + "  " + SizeText(tile.picture.width, tile.picture.height) +
                (entry->form == ArtForm::kPacked ? "  packed" : "  plain");
  return tile;
}

std::vector<std::vector<Tile>> CollectTiles() {
  std::vector<std::vector<Tile>> groups;
  std::set<std::string> shown;
  for (const auto& names : Layout) {
    groups.emplace_back();
    for (const std::string& name : names) {
      groups.back().push_back(ImageTile(name));
      shown.insert(name);
    }
  }
  // The icons of the window class close the control panel's shelf.
  const std::vector<UprightPicture> icons = LoadBuiltIcons(ArtIconGroupId);
  if (icons.size() != ArtIconSizes.size()) {
    throw std::runtime_error("icon group " + std::to_string(ArtIconGroupId) + " holds " +
                             std::to_string(icons.size()) + " images, not " + std::to_string(ArtIconSizes.size()));
  }
  for (const UprightPicture& icon : icons) {
    groups[1].push_back({"Icon " + std::to_string(ArtIconGroupId), SizeText(icon.width, icon.height) + "  32-bit",
                         icon});
  }
  if (shown.size() != ArtCatalogue.size()) throw std::logic_error("the layout leaves catalogue images out");
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output png> <DejaVu font folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    FontLibrary fonts(argv[2]);
    const Canvas sheet = DrawSheet(fonts,
                                   "Tolvane: the pictures as the program holds them, at twice their size "
                                   "(the checkerboard shows transparent white)",
                                   CollectTiles(), Scale, MaxShelfWidth);
    write_png_rgb(out.string(), sheet);
    std::printf("contactsheet: %zu pictures and %zu icons, %dx%d, written to %s\n", ArtCatalogue.size(),
                ArtIconSizes.size(), sheet.width(), sheet.height(), out.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contactsheet: %s\n", e.what());
    return 1;
  }
}
