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

// Output byte i becomes output byte i - distance, for `length` bytes in
// increasing order. Where the source and the target do not overlap that is one
// block copy; where they do, the bytes repeat the last `distance` bytes, and
// each block copy doubles the stretch of pattern that the next can read.
void CopyBack(std::uint8_t* at, std::size_t length, std::size_t distance) {
  const std::uint8_t* from = at - distance;
  if (distance >= length) {
    std::memcpy(at, from, length);
    return;
  }
  for (std::size_t stretch = distance; length > 0; stretch += stretch) {
    const std::size_t step = std::min(stretch, length);
    std::memcpy(at, from, step);
    at += step;
    length -= step;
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
    std::memcpy(destination + written, literal, gap);
    literal += gap;
    CopyBack(destination + copy.start, copy.length, copy.distance);
    written = copy.start + copy.length;
  }
  std::memcpy(destination + written, literal, stream.outputLength - written);

  return IsPlainImage(destination, stream.outputLength) ? stream.outputLength : 0;
}
