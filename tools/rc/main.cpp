// tolvane-rc: compiles a resource script into a C++ resource table and the
// generated files it names, or converts one PNG into a plain image.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/rc/art.h"
#include "tools/rc/build.h"
#include "tools/rc/script.h"
#include "tools/rc/table_source.h"

namespace {

const char Usage[] =
    "usage: tolvane-rc SCRIPT.rc --art DIR --out DIR --table TABLE.cpp [--depfile FILE.d]\n"
    "                 [--apart NUMBER,... --apart-file FILE]\n"
    "       tolvane-rc --plain IMAGE.png OUT.plain\n"
    "The first compiles a resource script: files it names are made in --out from the art in --art\n"
    "(<Name>.plain, <Name>.packed, <Name>.ico), and the resource table is written as C++.\n"
    "--apart keeps the resources of those numbers out of the table, in --apart-file, which the\n"
    "program's host copies into the table's space for them before the program reads them.\n";

// "143,145,172": the numbers of the resources to keep apart.
ApartNames ParseNumbers(const std::string& list) {
  ApartNames numbers;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    std::size_t used = 0;
    const unsigned long number = std::stoul(item, &used);
    if (used != item.size() || number > 0xFFFF) throw std::runtime_error("not a resource number: " + item);
    numbers.insert(static_cast<std::uint16_t>(number));
  }
  return numbers;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Make's dependency syntax: spaces in a path are escaped.
std::string DepPath(const std::string& path) {
  std::string escaped;
  for (char c : std::filesystem::absolute(path).string()) {
    if (c == ' ' || c == '#') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "--plain") {
      const std::vector<std::uint8_t> plain = ToPlainImage(ReadPng(args[1]));
      std::ofstream out(args[2], std::ios::binary);
      out.write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
      if (!out) throw std::runtime_error("cannot write " + args[2]);
      return 0;
    }
    std::string script, art, out, table, depfile, apartList, apartFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const bool valued = i + 1 < args.size();
      if (args[i] == "--art" && valued) art = args[++i];
      else if (args[i] == "--out" && valued) out = args[++i];
      else if (args[i] == "--table" && valued) table = args[++i];
      else if (args[i] == "--depfile" && valued) depfile = args[++i];
      else if (args[i] == "--apart" && valued) apartList = args[++i];
      else if (args[i] == "--apart-file" && valued) apartFile = args[++i];
      else if (script.empty() && !args[i].starts_with("--")) script = args[i];
      else script.clear(), i = args.size();
    }
    if (script.empty() || art.empty() || out.empty() || table.empty() || apartList.empty() != apartFile.empty()) {
      std::cerr << Usage;
      return 2;
    }
    const BuiltResources built = BuildResources(ParseScript(ReadText(script), script), {script, art, out});
    const ApartNames apart = ParseNumbers(apartList);
    CheckApartNames(built, apart);
    WriteText(table, TableSource(built, std::filesystem::path(script).filename().string(), apart));
    if (!apartFile.empty()) {
      const std::vector<std::uint8_t> bytes = ApartBytes(built, apart);
      WriteText(apartFile, std::string(bytes.begin(), bytes.end()));
    }
    if (!depfile.empty()) {
      std::string rule = DepPath(table) + ":" + " " + DepPath(script);
      for (const std::string& input : built.inputs) rule += " \\\n  " + DepPath(input);
      WriteText(depfile, rule + "\n");
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tolvane-rc: " << error.what() << '\n';
    return 1;
  }
}
