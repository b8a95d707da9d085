// Writes the link fuzzer's seeds into the folder given: for each record
// named after it, the record's link (as a player would paste it) and its
// binary form (as the page unpacks it), one file each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/run_link.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_link_seeds FOLDER RECORD...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const run_link::Reading reading = run_link::FromRecordText(text.str());
    if (!file || !reading.run) {
      std::fprintf(stderr, "make_link_seeds: %s: %s\n", argv[i], file ? reading.reason.c_str() : "cannot read it");
      return 1;
    }
    const std::string name = std::filesystem::path(argv[i]).stem().string();
    std::ofstream(folder / (name + ".link")) << run_link::MakeLink(*reading.run, "https://games.example/tolvane/");
    const std::vector<std::uint8_t> packed = run_link::Pack(*reading.run);
    std::ofstream(folder / (name + ".packed"), std::ios::binary)
        .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  }
  return 0;
}
