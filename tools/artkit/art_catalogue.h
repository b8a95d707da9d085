// The game's 29 pictures as the art tools and the art tests know them: name,
// resource id, size, stored form, and where pure white (transparent) belongs.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Plain images are used in place; packed ones are unpacked on every load.
enum class ArtForm { kPlain, kPacked };

// Where a picture may show pure white.
enum class ArtWhite {
  kNone,           // nowhere: the picture is opaque
  kBlockCorners,   // exactly the 48 corner pixels round the ball
  kStripSurround,  // round each frame's figure, so that the cell shows through
};

struct ArtEntry {
  const char* name;
  std::uint16_t id;
  int width;
  int height;
  ArtForm form;
  ArtWhite white;
};

inline constexpr std::array<ArtEntry, 29> ArtCatalogue = {{
    {"CellImage", 136, 20, 20, ArtForm::kPlain, ArtWhite::kNone},
    {"BlockImage", 137, 18, 18, ArtForm::kPlain, ArtWhite::kBlockCorners},
    {"PanelImage", 138, 240, 80, ArtForm::kPacked, ArtWhite::kNone},
    {"StartStopUpImage", 141, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"StartStopDownImage", 143, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"HelpUpImage", 144, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"HelpDownImage", 145, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"AboutUpImage", 146, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"AboutDownImage", 148, 100, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"LevelLabelImage", 149, 60, 20, ArtForm::kPlain, ArtWhite::kNone},
    {"ScoreLabelImage", 150, 60, 20, ArtForm::kPlain, ArtWhite::kNone},
    {"CounterFrameImage", 151, 60, 28, ArtForm::kPlain, ArtWhite::kNone},
    {"MinimizeUpImage", 152, 24, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"MinimizeDownImage", 153, 24, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"CloseUpImage", 154, 24, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"CloseDownImage", 155, 24, 24, ArtForm::kPlain, ArtWhite::kNone},
    {"HelpPanelImage", 156, 230, 234, ArtForm::kPacked, ArtWhite::kNone},
    {"AboutPanelImage", 157, 230, 234, ArtForm::kPacked, ArtWhite::kNone},
    {"GameOverPanelImage", 158, 230, 178, ArtForm::kPacked, ArtWhite::kNone},
    {"NextLevelPanelImage", 159, 230, 153, ArtForm::kPacked, ArtWhite::kNone},
    {"ExitConfirmPanelImage", 160, 230, 178, ArtForm::kPacked, ArtWhite::kNone},
    {"StopConfirmPanelImage", 161, 230, 178, ArtForm::kPacked, ArtWhite::kNone},
    {"LogoImage", 162, 60, 20, ArtForm::kPlain, ArtWhite::kNone},
    {"TitleImage", 167, 220, 220, ArtForm::kPacked, ArtWhite::kNone},
    {"AppearStrip", 168, 20, 300, ArtForm::kPlain, ArtWhite::kStripSurround},
    {"VanishStrip", 169, 20, 300, ArtForm::kPlain, ArtWhite::kStripSurround},
    {"DigitFont", 170, 14, 264, ArtForm::kPlain, ArtWhite::kNone},
    {"RockImage", 171, 20, 20, ArtForm::kPlain, ArtWhite::kNone},
    {"StoppedImage", 172, 220, 220, ArtForm::kPacked, ArtWhite::kNone},
}};

// The entry of that name, or null.
constexpr const ArtEntry* FindArt(std::string_view name) {
  for (const ArtEntry& entry : ArtCatalogue) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// The icon group of the program's window, and the sizes of its images.
inline constexpr std::uint16_t ArtIconGroupId = 101;
inline constexpr std::array<int, 8> ArtIconSizes = {16, 20, 24, 32, 40, 48, 64, 256};
