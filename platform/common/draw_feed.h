// Test control of the draw generator: queue the exact draws the game will take
// next, and count how many it took. Only tests and tools include this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace crt {

// Queues draws that rand() returns, in order, before it resumes the generator.
// The generator's state does not advance while fed draws are handed out.
void FeedDraws(std::span<const int> draws);
void FeedDraws(std::initializer_list<int> draws);

// Fed draws not yet taken.
std::size_t FedDrawsLeft();

// Draws taken (fed or generated) since the last ResetDraws.
std::uint64_t DrawsTaken();

// Drops any fed draws and zeroes the count; the generator's state is kept.
void ResetDraws();

}  // namespace crt
