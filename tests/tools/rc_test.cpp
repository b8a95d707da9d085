// The resource compiler: what a script means, the faults it reports with file
// and line, and the conversion of PNG art into plain images and icon files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/streams.h"
#include "tools/rc/art.h"
#include "tools/rc/build.h"
#include "tools/rc/script.h"
#include "tools/rc/table_source.h"

namespace {

const std::string Art = TOLVANE_FIXTURE_RESOURCES "/art";

TEST(ParseScript, ReadsEachKindOfStatement) {
  const ResourceScript script = ParseScript(R"(// comment
#pragma code_page(65001)
LANGUAGE 9, 1
STRINGTABLE DISCARDABLE
BEGIN
    1 "Tolvane" /* a block
                   comment */
    2, "say ""hi"""
END
2 ACCELERATORS { "a", 7, VIRTKEY, CONTROL
                 "^Q", 8 }
101 ICON "Tolvane.ico"
HI_RES_AWARE CEUX { 1 }
136 DBB "CellImage.plain"
Blob 300 MOVEABLE PURE BEGIN 0x0102, 3L, "ab", L"c" END
)",
                                            "t.rc");
  ASSERT_EQ(script.strings.size(), 2u);
  EXPECT_EQ(script.strings[1].text, U"say \"hi\"");
  EXPECT_EQ(script.strings[1].line, 8);
  ASSERT_EQ(script.accelerators.size(), 1u);
  ASSERT_EQ(script.accelerators[0].entries.size(), 2u);
  EXPECT_EQ(script.accelerators[0].entries[0].key, 'A');  // a virtual key is the upper-case letter
  EXPECT_EQ(script.accelerators[0].entries[0].flags, 0x09);
  EXPECT_EQ(script.accelerators[0].entries[1].key, 17);  // "^Q" is the character Control+Q
  ASSERT_EQ(script.icons.size(), 1u);
  EXPECT_EQ(script.icons[0].name.number, 101);
  ASSERT_EQ(script.data.size(), 3u);
  EXPECT_EQ(script.data[0].type.word, "CEUX");
  EXPECT_EQ(script.data[0].name.word, "HI_RES_AWARE");
  EXPECT_EQ(script.data[0].bytes, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(script.data[1].file, "CellImage.plain");
  EXPECT_EQ(script.data[1].line, 14);
  EXPECT_EQ(script.data[2].type.number, 300);
  EXPECT_EQ(script.data[2].bytes, (std::vector<std::uint8_t>{2, 1, 3, 0, 0, 0, 'a', 'b', 'c', 0}));
}

// Windows' version block is read over: what follows it is read as before.
TEST(ParseScript, ReadsOverAVersionBlock) {
  const ResourceScript script = ParseScript(R"(1 VERSIONINFO
FILEVERSION 0,1,0,0
PRODUCTVERSION TOLVANE_VERSION_MAJOR, TOLVANE_VERSION_MINOR, TOLVANE_VERSION_PATCH, 0
FILEFLAGSMASK 0x3fL
FILEOS 0x40004L
FILETYPE 0x1L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040904B0"
        {
            VALUE "ProductName", "Tolvane"
            VALUE "FileVersion", TOLVANE_VERSION_TEXT
        }
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x409, 1200
    END
END
STRINGTABLE
BEGIN
    1 "Tolvane"
END
136 DBB "CellImage.plain"
VS_VERSION_INFO VERSIONINFO { }
)",
                                            "t.rc");
  ASSERT_EQ(script.strings.size(), 1u);
  EXPECT_EQ(script.strings[0].line, 23);
  ASSERT_EQ(script.data.size(), 1u);
  EXPECT_EQ(script.data[0].file, "CellImage.plain");
  EXPECT_EQ(script.data[0].line, 25);
}

// The manifest is Windows' loader's alone: read over by name or number, the
// script read on as before, nothing built of it.
TEST(ParseScript, ReadsOverTheManifest) {
  const ResourceScript script = ParseScript("1 24 \"tolvane.manifest\"\n2 RT_MANIFEST \"other.manifest\"\n136 DBB \"CellImage.plain\"\n", "t.rc");
  EXPECT_TRUE(script.icons.empty());
  ASSERT_EQ(script.data.size(), 1u);
  EXPECT_EQ(script.data[0].file, "CellImage.plain");
  EXPECT_EQ(script.data[0].line, 3);
}

TEST(ParseScript, ReportsFaultsWithFileAndLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "bad.rc:3: string not closed on its line"},
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", "bad.rc:4: expected a string id, found the end of the script"},
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", "bad.rc:4: string 1 is defined twice"},
      {"STRINGTABLE\nBEGIN\n  70000 \"a\"\nEND\n", "bad.rc:3: a string id 70000 does not fit 16 bits"},
      {"\n#include \"x.h\"\n", "bad.rc:2: preprocessor line not supported: #include\"x.h\""},
      {"1 DIALOG \"x\"\n", "bad.rc:1: resource type DIALOG is not supported"},
      {"2 ACCELERATORS\nBEGIN\n  \"A\", 1, VIRTKEY, CTRL\nEND\n", "bad.rc:3: unknown accelerator option CTRL"},
      {"2 ACCELERATORS\nBEGIN\n  \"A\", 1, SHIFT\nEND\n", "bad.rc:3: SHIFT and CONTROL need VIRTKEY"},
      {"2 ACCELERATORS\nBEGIN\n  \"AB\", 1\nEND\n", "bad.rc:3: an accelerator's key is one character"},
      {"\n\n1 DBB @\n", "bad.rc:3: unexpected character '@'"},
      {"/* never\nclosed\n", "bad.rc:3: comment not closed"},
      {"12ab DBB \"x\"\n", "bad.rc:1: malformed number '12ab'"},
      {"1 DBB \"x.plain\"\n1 DBB \"y.plain\"\n", "bad.rc:2: DBB resource 1 is defined twice"},
      {"1 DBB\n", "bad.rc:2: expected a file name, or BEGIN or '{' and the resource's bytes, found the end"},
      {"X CEUX { 70000 }\n", "bad.rc:1: 70000 does not fit a 16-bit word; add L"},
      {"END\n", "bad.rc:1: expected a resource id or name, found 'END'"},
      {"1 VERSIONINFO\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\nEND\n", "bad.rc:6: the VERSIONINFO block is not closed"},
      {"1 VERSIONINFO\nFILEVERSION 1,0,0,0\n", "bad.rc:3: expected the VERSIONINFO block's BEGIN or '{', found the end"},
      {"1 VERSIONINFO\nFILEVERSION 1,0,0,0\nEND\n", "bad.rc:3: expected the VERSIONINFO block's BEGIN or '{', found 'END'"},
      {"1 24 { 1 }\n", "bad.rc:1: expected the manifest's file name, found '{'"},
  };
  for (const auto& c : cases) {
    try {
      ParseScript(c.script, "bad.rc");
      ADD_FAILURE() << "no error for: " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

TEST(ToPlainImage, StoresPixelsBottomRowFirstWithAZeroByte) {
  // Tiny.png is the packing example's picture: top row white, red, red.
  EXPECT_EQ(ToPlainImage(ReadPng(Art + "/Tiny.png")), ExamplePlain());
  EXPECT_THROW(ReadPng(Art + "/Missing.png"), std::runtime_error);
}

TEST(ToIconFile, HoldsEachImageAsABitmapWithItsMask) {
  const ArtPixels small = ToIconPixels(ReadPng(Art + "/Fixture16.png"));
  const ArtPixels large = ReadPng(Art + "/Fixture24.png");
  const std::vector<std::uint8_t> ico = ToIconFile({small, large});
  const auto at16 = [&](std::size_t i) { return ico[i] | ico[i + 1] << 8; };
  const auto at32 = [&](std::size_t i) { return static_cast<std::size_t>(at16(i) | at16(i + 2) << 16); };
  EXPECT_EQ(at16(2), 1);  // an icon
  EXPECT_EQ(at16(4), 2);  // two images
  const std::size_t smallBytes = 40 + 16 * 16 * 4 + 16 * 4, largeBytes = 40 + 24 * 24 * 4 + 24 * 4;
  EXPECT_EQ(ico[6], 16);
  EXPECT_EQ(at32(6 + 8), smallBytes);
  EXPECT_EQ(at32(6 + 12), 6u + 32);
  EXPECT_EQ(ico[22], 24);
  EXPECT_EQ(at32(22 + 12), 6u + 32 + smallBytes);
  EXPECT_EQ(ico.size(), 6 + 32 + smallBytes + largeBytes);
  EXPECT_EQ(at32(38 + 8), 32u);  // the first bitmap's height counts its mask
  // The top-left pixel is white and transparent: the mask's last row (the
  // picture's top) starts with a set bit.
  EXPECT_EQ(ico[38 + smallBytes - 4] & 0x80, 0x80);
}

// Windows takes its 256-pixel icon as a PNG inside the icon file: the entry
// gives 0 for 256, and its bytes read back as the same pixels.
TEST(ToIconFile, HoldsTheLargestImageAsAPng) {
  ArtPixels large{PngIconSize, PngIconSize, true, {}};
  for (int i = 0; i < PngIconSize * PngIconSize; ++i) {
    large.rgba.insert(large.rgba.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 40,
                                         static_cast<std::uint8_t>(i % 7 == 0 ? 0 : 255)});
  }
  const ArtPixels small = ToIconPixels(ReadPng(Art + "/Fixture16.png"));
  const std::vector<std::uint8_t> ico = ToIconFile({small, large});
  const auto at32 = [&](std::size_t i) {
    return static_cast<std::size_t>(ico[i] | ico[i + 1] << 8 | ico[i + 2] << 16 | ico[i + 3] << 24);
  };
  EXPECT_EQ(ico[22], 0);  // 256 is written as 0
  EXPECT_EQ(ico[23], 0);
  const std::size_t size = at32(22 + 8), offset = at32(22 + 12);
  ASSERT_EQ(offset + size, ico.size());
  const std::vector<std::uint8_t> png(ico.begin() + static_cast<std::ptrdiff_t>(offset), ico.end());
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_LT(png.size(), 4u * PngIconSize * PngIconSize / 4) << "compressed";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tolvane-rc-test-icon256.png";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const ArtPixels back = ReadPng(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(back.width, PngIconSize);
  EXPECT_EQ(back.height, PngIconSize);
  EXPECT_TRUE(back.rgba == large.rgba);
}

TEST(BuildResources, ReportsMissingArtAtTheLineThatNamesIt) {
  const std::string out = (std::filesystem::temp_directory_path() / "tolvane-rc-test").string();
  const BuildPlaces places{"fixture.rc", Art, out};
  const auto faultOf = [&](const char* script) -> std::string {
    try {
      BuildResources(ParseScript(script, "fixture.rc"), places);
    } catch (const ScriptError& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(faultOf("\n1 DBB \"Nothing.plain\"\n").rfind("fixture.rc:2: Nothing.plain: its source art", 0), 0u);
  EXPECT_EQ(faultOf("5 ICON \"Nothing.ico\"\n").rfind("fixture.rc:1: Nothing.ico: no art Nothing<size>.png", 0), 0u);
  EXPECT_EQ(faultOf("5 ICON \"Fixture.png\"\n").rfind("fixture.rc:1: Fixture.png: an icon names", 0), 0u);
  EXPECT_EQ(faultOf("1 DBB \"art/Tiny.plain\"\n").rfind("fixture.rc:1: art/Tiny.plain: name the file without", 0), 0u);
  EXPECT_EQ(faultOf("1 DBB \"Tiny.packed\"\n"), "");
  EXPECT_TRUE(std::filesystem::exists(out + "/Tiny.packed"));
  std::filesystem::remove_all(out);
}

// Resources kept apart: their bytes go to the file, each from a multiple of 4,
// and their entries point into the zero-filled space at the same offsets;
// the others stay in the table as they were.
TEST(TableSource, KeepsTheNamedResourcesApartAtAlignedOffsets) {
  BuiltResources built;
  built.data.push_back({{std::uint16_t{136}, ""}, {std::uint16_t{10}, ""}, {1, 2, 3}});
  built.data.push_back({{std::uint16_t{136}, ""}, {std::uint16_t{11}, ""}, {4, 5}});
  built.data.push_back({{std::uint16_t{136}, ""}, {std::uint16_t{12}, ""}, {6, 7, 8, 9, 10}});
  built.data.push_back({{std::uint16_t{136}, ""}, {std::nullopt, "WORD"}, {11}});
  const ApartNames apart{10, 12};

  EXPECT_EQ(ApartBytes(built, apart), (std::vector<std::uint8_t>{1, 2, 3, 0, 6, 7, 8, 9, 10}));
  const std::string source = TableSource(built, "t.rc", apart);
  EXPECT_NE(source.find("BYTE Apart[9];"), std::string::npos);
  EXPECT_NE(source.find("Apart + 0, 3}"), std::string::npos);
  EXPECT_NE(source.find("Resource1Bytes, 2}"), std::string::npos);
  EXPECT_NE(source.find("Apart + 4, 5}"), std::string::npos);
  EXPECT_EQ(source.find("Resource0Bytes"), std::string::npos);
  EXPECT_NE(source.find("std::span<BYTE>(Apart)"), std::string::npos);

  // Nothing apart: no space, and an empty span for it.
  const std::string whole = TableSource(built, "t.rc");
  EXPECT_EQ(whole.find("Apart["), std::string::npos);
  EXPECT_NE(whole.find("std::span<BYTE>()"), std::string::npos);
  EXPECT_TRUE(ApartBytes(built, {}).empty());

  EXPECT_NO_THROW(CheckApartNames(built, apart));
  EXPECT_THROW(CheckApartNames(built, {10, 13}), std::runtime_error);
}

}  // namespace
