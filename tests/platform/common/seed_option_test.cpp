// The seed of every command line: plain decimal digits within 32 bits, and
// nothing that merely starts like a number.
#include "platform/common/seed_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SeedOption, OnlyPlainDecimalDigitsWithin32BitsAreASeed) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> seed;
    std::string reason;
  };
  const Case cases[] = {
      {"0", 0u, ""},
      {"42", 42u, ""},
      {"007", 7u, ""},
      {"4294967295", 4294967295u, ""},
      {"0000000000004294967295", 4294967295u, ""},  // leading zeros are still digits
      {"4294967296", std::nullopt, "it is larger than 4294967295"},
      {"99999999999999999999999", std::nullopt, "it is larger than 4294967295"},  // beyond 64 bits too
      {"18446744073709551617", std::nullopt, "it is larger than 4294967295"},     // 2^64 + 1 does not wrap to 1
      {"", std::nullopt, "it is empty"},
      {"12a", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"+5", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"-1", std::nullopt, "it has a character other than the digits 0 to 9"},
      {" 5", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"\t5", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"5 ", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"5\n", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"--seed=5", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"0x10", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"1e3", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"1.0", std::nullopt, "it has a character other than the digits 0 to 9"},
      {"1,000", std::nullopt, "it has a character other than the digits 0 to 9"},
      {std::string("5\0" "1", 3), std::nullopt, "it has a character other than the digits 0 to 9"},
      {"\xd9\xa5", std::nullopt, "it has a character other than the digits 0 to 9"},  // ARABIC-INDIC DIGIT FIVE
  };
  for (const Case& c : cases) {
    const seed_option::SeedReading reading = seed_option::ReadSeed(c.text);
    EXPECT_EQ(reading.seed, c.seed) << "'" << c.text << "'";
    EXPECT_EQ(std::string(reading.reason), c.reason) << "'" << c.text << "'";
  }
}

}  // namespace
