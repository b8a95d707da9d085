// A seed chosen on the command line (--seed N) in place of the one the program
// draws for itself. The program seeds its levels once at start-up with the
// tick count; where the tick count is the system's own (the native Windows
// program), the chosen seed is applied where the seed is taken instead.
#pragma once

#include <cstdint>

namespace crt {

// Every later srand() seeds with this value rather than its argument.
void FixSeed(std::uint32_t seed);

}  // namespace crt
