// Writes the fuzzer's seeds: real packed streams of small pictures (flat,
// gradient, panel-like, noise), one file each, into the folder given.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/packer/packer.h"
#include "tools/packer/sample_picture.h"

namespace {

Bytes Picture(int width, int height, std::uint8_t (*shade)(int x, int y)) {
  Bytes plain;
  for (const int value : {width, height}) {
    for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(value) >> shift));
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) plain.insert(plain.end(), {0, shade(x, y), 100, shade(y, x)});
  }
  return plain;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  const struct {
    const char* name;
    Bytes plain;
  } pictures[] = {
      {"flat", Picture(20, 20, [](int, int) -> std::uint8_t { return 7; })},
      {"gradient", Picture(24, 10, [](int x, int) { return static_cast<std::uint8_t>(x * 10); })},
      {"checks", Picture(16, 16, [](int x, int y) { return static_cast<std::uint8_t>((x / 4 + y / 4) % 2 * 255); })},
      {"noise", Picture(9, 7, [](int x, int y) { return static_cast<std::uint8_t>(x * 37 ^ y * 91); })},
      {"panel", PanelPicture(48, 40)},
  };
  for (const auto& picture : pictures) {
    for (const bool free : {false, true}) {
      const std::string path = std::string(argv[1]) + "/" + picture.name + (free ? "-any" : "") + ".packed";
      const Bytes stream = PackImage(picture.plain, free ? AnyCopies : PackOptions{});
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
      if (!out) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
