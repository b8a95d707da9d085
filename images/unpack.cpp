// The unpacker: every record is checked before a byte is written, so the
// unpacking itself runs as block copies without a test per byte.
#include "images/unpack.h"

#include <algorithm>
#include <cstring>

#include "images/plain_format.h"

namespace {

constexpr std::size_t RecordSize = 7;

struct CopyRecord {
  std::size_t start;
  std::size_t length;
  std::size_t distance;
};

CopyRecord DecodeRecord(const std::uint8_t* record) {
  const std::uint32_t word = ReadLittle32(record + 3);
  return {ReadLittle24(record), word & 0x3FFu, word >> 10};
}

struct Stream {
  const std::uint8_t* literals;
  std::size_t literalCount;  // L
  std::size_t outputLength;  // N
  const std::uint8_t* records;
  std::size_t recordCount;
};

// Reads the framing and checks every record against the output it builds.
bool ReadStream(const std::uint8_t* source, std::size_t sourceLength, std::size_t capacity, Stream& stream) {
  if (source == nullptr || sourceLength < 8) return false;
  const std::size_t literalCount = ReadLittle32(source);
  if (literalCount > sourceLength - 8) return false;
  const std::size_t recordArea = sourceLength - 8 - literalCount;
  if (recordArea % RecordSize != 0) return false;
  stream = {source + 4, literalCount, ReadLittle32(source + 4 + literalCount), source + 8 + literalCount,
            recordArea / RecordSize};
  if (stream.outputLength > capacity || stream.outputLength < 8) return false;

  std::size_t copyEnd = 0;  // where the previous copy ended
  std::size_t copied = 0;
  for (std::size_t e = 0; e < stream.recordCount; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    if (copy.start < copyEnd || copy.start + copy.length > stream.outputLength) return false;
    if (copy.distance == 0 || copy.distance > copy.start) return false;
    copyEnd = copy.start + copy.length;
    copied += copy.length;
  }
  return copied + literalCount == stream.outputLength;
}

constexpr std::size_t Block = 16;
constexpr std::size_t LongReach = 256;  // from here on, the C library's copy outruns a loop of blocks

void CopyBlock(std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, Block); }

// Output byte i becomes output byte i - distance, for `length` bytes in
// increasing order, so the copied bytes repeat with period `distance`. Any
// multiple of the period may serve as the reach back, and a stretch no longer
// than the reach reads only bytes that are final before it starts: it is one
// plain block copy. A short period is first stretched by doubling (each
// stretch doubles the pattern that the next can read), then the copy runs in
// stretches of the reach: one stretch when the copy does not overlap itself.
void CopyBack(std::uint8_t* at, std::size_t length, std::size_t distance) {
  std::uint8_t* const end = at + length;
  std::size_t reach = distance;
  if (length < Block) {
    for (; at < end; ++at) *at = *(at - distance);
    return;
  }
  while (reach < Block) {  // a few bytes at a time, until a block fits in the reach
    const std::size_t step = std::min(reach, static_cast<std::size_t>(end - at));
    for (std::size_t k = 0; k < step; ++k) at[k] = *(at + k - reach);
    at += step;
    reach += step;
  }
  while (reach < LongReach && end - at >= static_cast<std::ptrdiff_t>(reach)) {  // blocks, doubling the reach
    for (std::size_t k = 0; k + Block < reach; k += Block) CopyBlock(at + k, at + k - reach);
    CopyBlock(at + reach - Block, at - Block);  // the last block ends with the stretch
    at += reach;
    reach += reach;
  }
  while (end - at > 0) {
    const std::size_t step = std::min(reach, static_cast<std::size_t>(end - at));
    std::memcpy(at, at - reach, step);
    at += step;
  }
}

// Literal runs are mostly a few bytes: a loop beats a call for those.
void CopyLiterals(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  if (count < Block) {
    for (std::size_t k = 0; k < count; ++k) to[k] = from[k];
  } else {
    std::memcpy(to, from, count);
  }
}

}  // namespace

std::size_t UnpackImage(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                        std::size_t capacity) {
  Stream stream{};
  if (destination == nullptr || !ReadStream(source, sourceLength, capacity, stream)) return 0;

  const std::uint8_t* literal = stream.literals;
  std::size_t written = 0;
  for (std::size_t e = 0; e < stream.recordCount; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    const std::size_t gap = copy.start - written;
    CopyLiterals(destination + written, literal, gap);
    literal += gap;
    CopyBack(destination + copy.start, copy.length, copy.distance);
    written = copy.start + copy.length;
  }
  CopyLiterals(destination + written, literal, stream.outputLength - written);

  return IsPlainImage(destination, stream.outputLength) ? stream.outputLength : 0;
}
