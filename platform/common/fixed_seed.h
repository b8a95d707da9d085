// A seed chosen on the command line (--seed N) in place of the one the program
// draws for itself. The program seeds its levels once at start-up with the
// tick count; where the tick count is the system's own (the native Windows
// program), the chosen seed is applied where the seed is taken instead.
#pragma once

#include <cstdint>
#include <optional>

namespace crt {

// Every later srand() seeds with this value rather than its argument; with
// no value, srand() takes its argument again.
void FixSeed(std::optional<std::uint32_t> seed);

}  // namespace crt
