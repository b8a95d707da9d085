// Packed streams written by hand for the tests.
#include "tests/support/streams.h"

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

const std::vector<std::uint8_t> Red = {0x00, 0x00, 0x00, 0xFF};
const std::vector<std::uint8_t> White = {0x00, 0xFF, 0xFF, 0xFF};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

std::vector<std::uint8_t> MakeStream(const std::vector<std::uint8_t>& literals, std::uint32_t outputLength,
                                     std::initializer_list<CopySpec> copies) {
  std::vector<std::uint8_t> stream;
  Put(stream, static_cast<std::uint32_t>(literals.size()), 4);
  stream.insert(stream.end(), literals.begin(), literals.end());
  Put(stream, outputLength, 4);
  for (const CopySpec& copy : copies) {
    Put(stream, copy.start, 3);
    Put(stream, copy.distance << 10 | copy.length, 4);
  }
  return stream;
}

std::vector<std::uint8_t> MakePlain(std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> plain;
  Put(plain, static_cast<std::uint32_t>(width), 4);
  Put(plain, static_cast<std::uint32_t>(height), 4);
  plain.insert(plain.end(), pixels.begin(), pixels.end());
  return plain;
}

std::vector<std::uint8_t> ExamplePlain() { return MakePlain(3, 2, Join({Red, Red, Red, White, Red, Red})); }

std::vector<std::uint8_t> ExampleStream() {
  return MakeStream(Join({MakePlain(3, 2, {}), Red, White}), 32, {{12, 8, 4}, {24, 8, 12}});
}
