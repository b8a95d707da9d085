// The platform layer's contract: the operations the game relies on, under the
// names the game calls them by. Each backend under platform/ supplies them; the
// game above this layer includes this header and nothing of the host system.
#pragma once

#include <cstdint>

// The target's C runtime. Its generator is part of the game's behaviour (a seed
// must lay out the same levels on every backend), so it is ours, not the host
// library's: glibc's rand() has another recurrence and a range up to 2^31 - 1.
// The namespace keeps the names from colliding with the host's ::rand.
namespace crt {

// The largest draw rand() returns.
inline constexpr int DrawMax = 0x7FFF;

// Sets the generator's state: state = seed.
void srand(std::uint32_t seed);

// Advances state = state * 214013 + 2531011 (mod 2^32) and returns
// (state >> 16) & 0x7FFF, a draw from 0 to 32767.
int rand();

}  // namespace crt
