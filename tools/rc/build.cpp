// Turns each resource of a script into its bytes, making generated files.
#include "tools/rc/build.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "images/image.h"
#include "tools/packer/packer.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The size in a file name <stem><size>.png, or 0 if the name is not one.
int SizeIn(const std::string& file, const std::string& stem) {
  const std::string suffix = ".png";
  if (file.size() <= stem.size() + suffix.size() || !file.starts_with(stem) || !file.ends_with(suffix)) return 0;
  const std::string digits = file.substr(stem.size(), file.size() - stem.size() - suffix.size());
  if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(digits);
}

class Builder {
 public:
  Builder(const BuildPlaces& places) : places_(places) {}

  BuiltResources Build(const ResourceScript& script) {
    fs::create_directories(places_.outputDir);
    built_.strings = script.strings;
    built_.accelerators = script.accelerators;
    for (const ScriptData& data : script.data) {
      built_.data.push_back({data.type, data.name, data.file ? FileBytes(*data.file, data.line) : data.bytes});
    }
    for (const ScriptIcon& icon : script.icons) built_.icons.push_back(Icon(icon));
    return std::move(built_);
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw ScriptError(places_.scriptPath, line, message);
  }

  ArtPixels Art(const fs::path& png, const std::string& file, int line) {
    if (!fs::exists(png)) Fail(line, file + ": its source art " + png.string() + " does not exist");
    built_.inputs.push_back(png.string());
    try {
      return ReadPng(png.string());
    } catch (const std::runtime_error& error) {
      Fail(line, error.what());
    }
  }

  std::vector<std::uint8_t> FileBytes(const std::string& file, int line) {
    const fs::path name(file);
    if (name.has_parent_path()) Fail(line, file + ": name the file without a folder");
    const std::string stem = name.stem().string();
    const std::string kind = name.extension().string();
    if (kind == ".plain" || kind == ".packed") {
      const std::vector<std::uint8_t> plain = ToPlainImage(Art(fs::path(places_.artDir) / (stem + ".png"), file, line));
      const std::vector<std::uint8_t> bytes = kind == ".plain" ? plain : Packed(plain, file, line);
      WriteBytes(fs::path(places_.outputDir) / name, bytes);
      return bytes;
    }
    const fs::path source = fs::path(places_.scriptPath).parent_path() / name;
    if (!fs::exists(source)) Fail(line, file + ": no such file beside the script");
    built_.inputs.push_back(source.string());
    return ReadBytes(source);
  }

  std::vector<std::uint8_t> Packed(const std::vector<std::uint8_t>& plain, const std::string& file, int line) {
    if (plain.size() > UnpackBufferSize) {
      Fail(line, file + ": " + std::to_string(plain.size()) + " bytes unpacked, more than the unpack buffer holds");
    }
    std::vector<std::uint8_t> packed = PackImage(plain);
    if (const StreamCheck check = ValidateStream(packed, UnpackBufferSize); !check) {
      Fail(line, file + ": the packed stream breaks a rule: " + check.problem);
    }
    if (UnpackByteAtATime(packed) != plain) Fail(line, file + ": the packed stream does not unpack to its image");
    return packed;
  }

  BuiltIcon Icon(const ScriptIcon& icon) {
    const fs::path name(icon.file);
    if (name.has_parent_path() || name.extension() != ".ico") {
      Fail(icon.line, icon.file + ": an icon names a file <Name>.ico made from the art <Name><size>.png");
    }
    const std::string stem = name.stem().string();
    std::vector<std::pair<int, fs::path>> sources;
    if (fs::is_directory(places_.artDir)) {
      for (const auto& entry : fs::directory_iterator(places_.artDir)) {
        const std::string file = entry.path().filename().string();
        if (const int size = SizeIn(file, stem); size > 0) sources.emplace_back(size, entry.path());
      }
    }
    if (sources.empty()) Fail(icon.line, icon.file + ": no art " + stem + "<size>.png in " + places_.artDir);
    std::sort(sources.begin(), sources.end());
    BuiltIcon built{icon.name, {}};
    for (const auto& [size, png] : sources) {
      ArtPixels art = ToIconPixels(Art(png, icon.file, icon.line));
      if (art.width != size || art.height != size) {
        Fail(icon.line, png.string() + " is " + std::to_string(art.width) + "x" + std::to_string(art.height) +
                            ", not the size its name gives");
      }
      built.images.push_back(std::move(art));
    }
    try {
      WriteBytes(fs::path(places_.outputDir) / name, ToIconFile(built.images));
    } catch (const std::runtime_error& error) {
      Fail(icon.line, error.what());
    }
    std::erase_if(built.images, [](const ArtPixels& art) { return art.width > LargestTableIcon; });
    return built;
  }

  const BuildPlaces& places_;
  BuiltResources built_;
};

}  // namespace

BuiltResources BuildResources(const ResourceScript& script, const BuildPlaces& places) {
  return Builder(places).Build(script);
}
