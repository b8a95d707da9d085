// Reading a seed from a command line's text: digits only, within 32 bits.
#include "platform/common/seed_option.h"

namespace seed_option {

SeedReading ReadSeed(std::string_view text) {
  if (text.empty()) return {std::nullopt, "it is empty"};
  std::uint64_t value = 0;
  bool tooLarge = false;
  for (const char c : text) {
    if (c < '0' || c > '9') return {std::nullopt, "it has a character other than the digits 0 to 9"};
    // Leading zeros are digits like any other; past 2^32 - 1 the value stays too large.
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > 0xFFFFFFFFu) {
      tooLarge = true;
      value = 0x100000000u;
    }
  }
  if (tooLarge) return {std::nullopt, "it is larger than 4294967295"};
  return {static_cast<std::uint32_t>(value), ""};
}

}  // namespace seed_option
