// A resource script read into its resources: the part of the resource-script
// language that the program's script uses, with errors that name file and line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A resource name or type: a number, or a word such as DBB or HI_RES_AWARE.
struct ScriptKey {
  std::optional<std::uint16_t> number;
  std::string word;
  bool operator==(const ScriptKey&) const = default;
  std::string Spelled() const { return number ? std::to_string(*number) : word; }
};

struct ScriptString {
  std::uint16_t id;
  std::u32string text;
  int line;
};

struct ScriptAccelerator {
  std::uint8_t flags;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
  std::uint16_t key;
  std::uint16_t command;
};

struct ScriptAcceleratorTable {
  ScriptKey name;
  std::vector<ScriptAccelerator> entries;
  int line;
};

struct ScriptIcon {
  ScriptKey name;
  std::string file;
  int line;
};

// A resource of a type of the program's own: a file, or bytes given inline.
struct ScriptData {
  ScriptKey type;
  ScriptKey name;
  std::optional<std::string> file;
  std::vector<std::uint8_t> bytes;  // when no file
  int line;
};

struct ResourceScript {
  std::vector<ScriptString> strings;
  std::vector<ScriptAcceleratorTable> accelerators;
  std::vector<ScriptIcon> icons;
  std::vector<ScriptData> data;
};

// A fault in a script or in what it names; what() reads "file:line: message".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// Reads a script's text; `file` names it in errors. Throws ScriptError.
ResourceScript ParseScript(const std::string& text, const std::string& file);
