// tolvane-pack: packs plain images, checks packed streams, unpacks them.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "images/image.h"
#include "tools/packer/packer.h"

namespace {

// Command line around the image packer: it reads whole files into memory, passes them to the
// packing, checking or unpacking routines, and writes the result or a report. main picks the mode
// from the first argument, and whatever matches no mode falls through to plain packing or the
// usage text. Failures travel as std::runtime_error to main, which prints them and returns 1;
// wrong usage returns 2.
const char Usage[] =
    "usage: tolvane-pack [--any-copies] PLAIN PACKED   pack a plain image\n"
    "       tolvane-pack --check PACKED...             check packed streams against the format's rules\n"
    "       tolvane-pack --unpack PACKED PLAIN         unpack a stream\n"
    "       tolvane-pack --sizes PLAIN...              print plain, packed and free-copy packed sizes\n"
    "--any-copies lets copies take any length and distance (smaller, unlike the stored streams).\n";

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open stays failed, so this one test covers opening as well as writing.
  if (!out) throw std::runtime_error(path + ": cannot write");
}

// A broken stream is reported and counted, and the rest are still checked; an unreadable file
// throws and ends the run.
int Check(const std::vector<std::string>& paths) {
  int broken = 0;
  for (const std::string& path : paths) {
    const StreamCheck check = ValidateStream(ReadFile(path), UnpackBufferSize);
    if (!check) {
      std::cerr << path << ": " << check.problem << '\n';
      ++broken;
    }
  }
  return broken == 0 ? 0 : 1;
}

int Sizes(const std::vector<std::string>& paths) {
  std::printf("%-40s %10s %10s %10s\n", "image", "plain", "packed", "any-copies");
  for (const std::string& path : paths) {
    const Bytes plain = ReadFile(path);
    // PackImage's std::invalid_argument is not a std::runtime_error, so main's outer handler would
    // miss it; it is converted here, with the path added.
    try {
      std::printf("%-40s %10zu %10zu %10zu\n", path.c_str(), plain.size(), PackImage(plain).size(),
                  PackImage(plain, AnyCopies).size());
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(path + ": " + error.what());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "--check" && args.size() >= 2) return Check({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "--sizes" && args.size() >= 2) return Sizes({args.begin() + 1, args.end()});
    if (args.size() == 3 && args[0] == "--unpack") {
      const std::optional<Bytes> plain = UnpackByteAtATime(ReadFile(args[1]));
      const StreamCheck check = ValidateStream(ReadFile(args[1]), UnpackBufferSize);
      // Tested before WriteFile, so a rejected stream leaves the output path untouched.
      if (!check || !plain) throw std::runtime_error(args[1] + ": " + check.problem);
      WriteFile(args[2], *plain);
      return 0;
    }
    PackOptions options;
    if (!args.empty() && args[0] == "--any-copies") {
      options = AnyCopies;
      // With the flag gone, the two paths sit at 0 and 1, as they do without it.
      args.erase(args.begin());
    }
    // The prefix test catches misspelt options and modes short of arguments: "--unpack x" has two
    // arguments but must not be packed.
    if (args.size() != 2 || args[0].starts_with("--")) {
      std::cerr << Usage;
      return 2;
    }
    try {
      // Reading and packing finish before WriteFile opens the output, so a refused image does not
      // overwrite an existing file.
      WriteFile(args[1], PackImage(ReadFile(args[0]), options));
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(args[0] + ": " + error.what());
    }
    return 0;
  } catch (const std::runtime_error& error) {
    std::cerr << "tolvane-pack: " << error.what() << '\n';
    return 1;
  }
}
