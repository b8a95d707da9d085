// The packer: longest copies found through hash chains, then an optimal parse.
#include <algorithm>
#include <compare>
#include <cstring>
#include <queue>
#include <stdexcept>

#include "images/image.h"
#include "images/plain_format.h"
#include "tools/packer/packer.h"

namespace {

constexpr std::size_t RecordSize = 7;
constexpr std::size_t LargestStart = (std::size_t{1} << 24) - 1;    // P has 24 bits
constexpr std::size_t LargestDistance = (std::size_t{1} << 22) - 1;  // W's upper 22 bits
constexpr int HashBits = 18;
constexpr std::size_t ChainLimit = 256;  // hash-chain candidates tried per position
constexpr std::size_t RowsAbove = 8;     // rows above tried at every position

// The longest copy that can start at each position, and its distance.
struct Reach {
  std::vector<std::uint32_t> length;
  std::vector<std::uint32_t> distance;
};

std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
  std::size_t n = 0;
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

// Positions whose first minLength bytes hash alike are chained, newest first;
// the position modulo the distance step is part of the hash, so every
// candidate in a chain lies a whole number of steps back.
Reach FindLongestCopies(std::span<const std::uint8_t> data, const PackOptions& options) {
  const std::size_t size = data.size();
  Reach reach{std::vector<std::uint32_t>(size + 1, 0), std::vector<std::uint32_t>(size + 1, 0)};
  const std::size_t keyLength = options.minLength;
  if (size < keyLength) return reach;
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(ReadLittle32(data.data()));

  std::vector<std::int32_t> head(std::size_t{1} << HashBits, -1);
  std::vector<std::int32_t> previous(size, -1);
  const auto hashAt = [&](std::size_t p) {
    std::uint64_t key = 0;
    std::memcpy(&key, data.data() + p, std::min<std::size_t>(keyLength, sizeof key));
    const auto hash = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - HashBits));
    return hash - hash % options.distanceStep + p % options.distanceStep;
  };

  // The best copy of the previous position, followed through one position
  // costs no search while its full extent still covers the longest allowed.
  std::size_t carriedDistance = 0;
  std::size_t carriedEnd = 0;  // where that copy's matching bytes end
  for (std::size_t p = 0; p + keyLength <= size; ++p) {
    const std::size_t hash = hashAt(p) & ((std::size_t{1} << HashBits) - 1);
    const std::size_t most = std::min(options.maxLength, size - p);
    if (p >= options.firstCopyAt && p <= LargestStart) {
      std::size_t bestLength = 0;
      std::size_t bestDistance = 0;
      if (carriedDistance != 0 && carriedEnd > p) {
        bestLength = carriedEnd - p;
        bestDistance = carriedDistance;
      }
      const auto tryDistance = [&](std::size_t distance) {
        if (distance < options.minDistance || distance % options.distanceStep != 0 || distance > p) return;
        const std::size_t length = CommonLength(data.data() + p, data.data() + p - distance, size - p);
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
        }
      };
      // The rows just above, whose bytes a picture most often repeats: flat
      // fields fill a hash chain with near positions, hiding these behind them.
      for (std::size_t rows = 1; rows <= RowsAbove && bestLength < most; ++rows) tryDistance(rows * rowBytes);
      std::size_t tried = 0;
      for (std::int32_t q = head[hash]; q >= 0 && bestLength < most && tried < ChainLimit;
           q = previous[static_cast<std::size_t>(q)], ++tried) {
        const std::size_t distance = p - static_cast<std::size_t>(q);
        if (distance > LargestDistance) break;  // older ones lie further back still
        tryDistance(distance);
      }
      carriedDistance = bestLength >= keyLength ? bestDistance : 0;
      carriedEnd = p + bestLength;
      if (bestLength >= keyLength) {
        reach.length[p] = static_cast<std::uint32_t>(std::min(bestLength, most));
        reach.distance[p] = static_cast<std::uint32_t>(bestDistance);
      }
    }
    previous[p] = head[hash];
    head[hash] = static_cast<std::int32_t>(p);
  }
  return reach;
}

void AppendLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes PackImage(std::span<const std::uint8_t> plain, const PackOptions& options) {
  if (!IsPlainImage(plain.data(), plain.size())) throw std::invalid_argument("not a plain image");
  if (plain.size() > UnpackBufferSize) throw std::invalid_argument("larger than the unpack buffer");
  if (options.minLength < 1 || options.maxLength > 1023 || options.minLength > options.maxLength ||
      options.distanceStep < 1 || options.minDistance < 1) {
    throw std::invalid_argument("impossible copy shape");
  }

  const std::size_t size = plain.size();
  const Reach reach = FindLongestCopies(plain, options);

  // cost[q]: the fewest stream bytes that produce the first q output bytes,
  // each copy counted with its penalty, and among streams of that cost the
  // fewest copies: fewer, longer copies unpack faster. A literal adds a byte;
  // a copy from p to q adds a record, whatever its length, so only the longest
  // copy from p matters: every shorter one is a prefix of it. The copies that can end at q
  // are kept in a heap by cost, and dropped once they cannot reach q.
  struct Cost {
    std::uint64_t bytes;
    std::uint64_t copies;
    auto operator<=>(const Cost&) const = default;
  };
  std::vector<Cost> cost(size + 1);
  std::vector<std::uint32_t> copyFrom(size + 1, 0);  // start of the copy ending here
  std::vector<bool> byCopy(size + 1, false);
  struct Open {
    Cost cost;
    std::uint32_t from;
    std::uint32_t reachEnd;
    bool operator>(const Open& other) const {
      return cost != other.cost ? cost > other.cost : from > other.from;  // the longer copy first
    }
  };
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  cost[0] = {0, 0};
  for (std::size_t q = 1; q <= size; ++q) {
    cost[q] = {cost[q - 1].bytes + 1, cost[q - 1].copies};
    if (q >= options.minLength) {
      const std::size_t p = q - options.minLength;
      if (reach.length[p] >= options.minLength) {
        open.push({{cost[p].bytes + RecordSize + options.copyPenalty, cost[p].copies + 1}, static_cast<std::uint32_t>(p),
                   static_cast<std::uint32_t>(p + reach.length[p])});
      }
    }
    while (!open.empty() && open.top().reachEnd < q) open.pop();
    if (!open.empty() && open.top().cost <= cost[q]) {
      cost[q] = open.top().cost;
      copyFrom[q] = open.top().from;
      byCopy[q] = true;
    }
  }

  // Walk the choices back from the end, then write them forwards.
  struct Copy {
    std::size_t start, length, distance;
  };
  std::vector<Copy> copies;
  for (std::size_t q = size; q > 0;) {
    if (byCopy[q]) {
      const std::size_t p = copyFrom[q];
      copies.push_back({p, q - p, reach.distance[p]});
      q = p;
    } else {
      --q;
    }
  }
  std::reverse(copies.begin(), copies.end());

  Bytes literals;
  std::size_t at = 0;
  for (const Copy& copy : copies) {
    literals.insert(literals.end(), plain.begin() + static_cast<std::ptrdiff_t>(at),
                    plain.begin() + static_cast<std::ptrdiff_t>(copy.start));
    at = copy.start + copy.length;
  }
  literals.insert(literals.end(), plain.begin() + static_cast<std::ptrdiff_t>(at), plain.end());

  Bytes stream;
  stream.reserve(8 + literals.size() + RecordSize * copies.size());
  AppendLittle(stream, static_cast<std::uint32_t>(literals.size()), 4);
  stream.insert(stream.end(), literals.begin(), literals.end());
  AppendLittle(stream, static_cast<std::uint32_t>(size), 4);
  for (const Copy& copy : copies) {
    AppendLittle(stream, static_cast<std::uint32_t>(copy.start), 3);
    AppendLittle(stream, static_cast<std::uint32_t>(copy.distance << 10 | copy.length), 4);
  }
  return stream;
}
