// The one rule for a seed written on a command line (the game's --seed N on
// every platform, the replay tool's --seed S and its script's "# seed S"): plain
// decimal digits naming a number from 0 to 4294967295. No sign, no spaces, no
// other base: a seed is what a record or a bug report names, and "+5", " 5" or
// "5x" read as 5 would replay a different game from the one the player meant.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace seed_option {

// What the options say of a value that is not a seed.
inline constexpr const char* SeedRule = "a whole number from 0 to 4294967295";

struct SeedReading {
  std::optional<std::uint32_t> seed;  // the seed, when the text is one
  const char* reason = "";            // otherwise why not: "it is empty", ...
};

SeedReading ReadSeed(std::string_view text);

}  // namespace seed_option
