// Packed streams written by hand, field by field, for the tests of the
// unpacker and of the packer's checker.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

struct CopySpec {
  std::uint32_t start;
  std::uint32_t length;
  std::uint32_t distance;
};

// L, the literals, N, then one 7-byte record per copy.
std::vector<std::uint8_t> MakeStream(const std::vector<std::uint8_t>& literals, std::uint32_t outputLength,
                                     std::initializer_list<CopySpec> copies);

// A plain image's bytes: the header, then `pixels` (4 bytes each) as given.
std::vector<std::uint8_t> MakePlain(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& pixels);

// The packing example: a 3x2 picture, bottom row red, red, red, top row
// white, red, red; its plain bytes and a 38-byte stream of them.
std::vector<std::uint8_t> ExamplePlain();
std::vector<std::uint8_t> ExampleStream();
