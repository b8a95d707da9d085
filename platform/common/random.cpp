// The draw generator shared by every backend, with the feed that lets tests
// choose the exact draws the game takes.
#include "platform/common/draw_feed.h"
#include "platform/common/fixed_seed.h"
#include "platform/platform.h"

#include <deque>
#include <optional>

namespace {

std::uint32_t state = 1;          // the runtime's documented default before any srand
std::deque<int> fed;              // draws queued by a test, handed out before the generator's
std::uint64_t taken = 0;          // draws handed out since the last ResetDraws
std::optional<std::uint32_t> fixedSeed;  // the seed chosen on the command line, if any

}  // namespace

namespace crt {

void srand(std::uint32_t seed) { state = fixedSeed.value_or(seed); }

void FixSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }

int rand() {
  ++taken;
  if (!fed.empty()) {
    const int draw = fed.front();
    fed.pop_front();
    return draw;
  }
  state = state * 214013u + 2531011u;  // unsigned arithmetic wraps mod 2^32 by definition
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

void FeedDraws(std::span<const int> draws) { fed.insert(fed.end(), draws.begin(), draws.end()); }

void FeedDraws(std::initializer_list<int> draws) { fed.insert(fed.end(), draws); }

std::size_t FedDrawsLeft() { return fed.size(); }

std::uint64_t DrawsTaken() { return taken; }

void ResetDraws() {
  fed.clear();
  taken = 0;
}

}  // namespace crt
