// artgen: draws every picture of the game from code and writes them as PNG,
// one file per picture named after it, into the source art folder.
// Usage: artgen <output folder> <DejaVu font folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/artgen/board_art.h"
#include "tools/artgen/control_art.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/landscape_art.h"
#include "tools/artgen/panel_art.h"
#include "tools/artgen/picture_art.h"
#include "tools/artkit/art_catalogue.h"
#include "tools/artkit/png_file.h"
#include "tools/artkit/text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output folder> <DejaVu font folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    FontLibrary fonts(argv[2]);
    int written = 0;
    auto save = [&](const std::string& name, const Canvas& c) {
      write_png_rgb((out / (name + ".png")).string(), c);
      ++written;
    };

    const Canvas block = make_block();
    save("CellImage", make_cell());
    save("BlockImage", block);
    save("PanelImage", make_panel_background());
    save("StartStopUpImage", make_button(fonts, "Start/Stop", false));
    save("StartStopDownImage", make_button(fonts, "Start/Stop", true));
    save("HelpUpImage", make_button(fonts, "Help", false));
    save("HelpDownImage", make_button(fonts, "Help", true));
    save("AboutUpImage", make_button(fonts, "About", false));
    save("AboutDownImage", make_button(fonts, "About", true));
    save("LevelLabelImage", make_label(fonts, "Level"));
    save("ScoreLabelImage", make_label(fonts, "Score"));
    save("CounterFrameImage", make_counter_frame());
    save("MinimizeUpImage", make_small_button(Symbol::kMinus, false));
    save("MinimizeDownImage", make_small_button(Symbol::kMinus, true));
    save("CloseUpImage", make_small_button(Symbol::kCross, false));
    save("CloseDownImage", make_small_button(Symbol::kCross, true));
    save("HelpPanelImage", make_help_panel(fonts));
    save("AboutPanelImage", make_about_panel(fonts));
    save("GameOverPanelImage", make_game_over_panel(fonts));
    save("NextLevelPanelImage", make_next_level_panel(fonts));
    save("ExitConfirmPanelImage", make_exit_confirm_panel(fonts));
    save("StopConfirmPanelImage", make_stop_confirm_panel(fonts));
    save("LogoImage", make_logo(fonts));
    save("TitleImage", make_title(fonts));
    save("AppearStrip", make_appear_strip(block));
    save("VanishStrip", make_vanish_strip());
    save("DigitFont", make_digit_font(fonts));
    save("RockImage", make_rock());
    save("StoppedImage", make_landscape_picture(fonts));
    // The program's icon at every size Windows asks for (16 to 48 at the
    // scales of 100 to 200 %, 64 and 256 for Explorer's larger views; the
    // other desktops take the same group), and the browser build's app icon at two more.
    int icons = 0;
    for (const int size : ArtIconSizes) {
      write_png_rgba((out / ("Icon" + std::to_string(size) + ".png")).string(), make_icon(size));
      ++icons;
    }
    write_png_rgba((out / "icon-192.png").string(), make_icon(192));
    write_png_rgba((out / "icon-512.png").string(), make_icon(512));
    std::printf("artgen: wrote %d pictures and %d icons to %s\n", written, icons + 2, out.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
