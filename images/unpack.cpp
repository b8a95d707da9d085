// The unpacker, in two passes: the first checks every record and works out
// the image's header, so a stream is refused before a byte is written; the
// second copies in wide blocks without a test per byte, since every record is
// known to be sound.
#include "images/unpack.h"

#include <bit>
#include <cstring>

#include "images/plain_format.h"

namespace {

constexpr std::size_t RecordSize = 7;
constexpr std::size_t HeaderSize = 8;

// A block copied at once. The blocks of a copy may run past its end by up to
// one block less a byte: what they leave there is overwritten by the bytes
// that follow, in output order. So wide copies are taken only where a whole
// block more still lies inside the output, and inside the source.
constexpr std::size_t Wide = 16;
constexpr std::size_t LongCopy = 64;  // from here on, the C library's copy outruns a loop of blocks

struct CopyRecord {
  std::size_t start;
  std::size_t length;
  std::size_t distance;
};

// The record's two fields are loaded whole on a little-endian machine: P from
// the first four bytes (less W's first byte), W from the last four.
CopyRecord DecodeRecord(const std::uint8_t* record) {
  std::uint32_t start = 0;
  std::uint32_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&start, record, 4);
    std::memcpy(&word, record + 3, 4);
    start &= 0xFFFFFFu;
  } else {
    start = ReadLittle24(record);
    word = ReadLittle32(record + 3);
  }
  return {start, word & 0x3FFu, word >> 10};
}

struct Stream {
  const std::uint8_t* literals;
  std::size_t literalCount;  // L
  std::size_t outputLength;  // N
  const std::uint8_t* records;
  std::size_t recordCount;
  const std::uint8_t* end;   // one past the stream's last byte
};

// Reads the framing and checks every record against the output it builds.
bool ReadStream(const std::uint8_t* source, std::size_t sourceLength, std::size_t capacity, Stream& stream) {
  if (source == nullptr || sourceLength < 8) return false;
  const std::size_t literalCount = ReadLittle32(source);
  if (literalCount > sourceLength - 8) return false;
  const std::size_t recordArea = sourceLength - 8 - literalCount;
  if (recordArea % RecordSize != 0) return false;
  stream = {source + 4, literalCount, ReadLittle32(source + 4 + literalCount), source + 8 + literalCount,
            recordArea / RecordSize, source + sourceLength};
  if (stream.outputLength > capacity || stream.outputLength < HeaderSize) return false;

  // A zero-length record copies nothing, so the next may start where it does.
  // The tests are gathered without a branch each: this pass runs over every
  // record of every image loaded, and a sound stream fails none of them.
  std::size_t copyEnd = 0;  // where the previous copy ended
  std::size_t copied = 0;
  bool broken = false;
  for (std::size_t e = 0; e < stream.recordCount; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    broken |= (copy.start < copyEnd) | (copy.start + copy.length > stream.outputLength) |
              (copy.distance - 1 >= copy.start);  // a distance of 0 wraps round to the largest
    copyEnd = copy.start + copy.length;
    copied += copy.length;
  }
  return !broken && copied + literalCount == stream.outputLength;
}

// The output's first eight bytes, built the slow way from a checked stream,
// so that a header that does not promise N bytes refuses the stream before
// anything is written.
void BuildHeader(const Stream& stream, std::uint8_t (&header)[HeaderSize]) {
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t e = 0;
  while (i < HeaderSize) {
    const bool copying = e < stream.recordCount && DecodeRecord(stream.records + e * RecordSize).start == i;
    if (copying) {
      const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
      std::size_t k = 0;
      for (; k < copy.length && i < HeaderSize; ++k, ++i) header[i] = header[i - copy.distance];
      if (k == copy.length) ++e;
    } else {
      header[i++] = stream.literals[j++];
    }
  }
}

// One load and one store. The block may overlap what it reads when the reach
// back is shorter than a block: it reads all before it writes, and the bytes
// it brings from beyond the run land beyond the run too.
void CopyBlock(std::uint8_t* to, const std::uint8_t* from) { std::memmove(to, from, Wide); }

// Copies `count` bytes exactly through the C library's copy, which is the
// fastest for long runs. The compiler would otherwise see that a record's
// length is below 1024 and put an inline string instruction in its place,
// which starts slowly; the empty asm hides that bound.
void CopyExactly(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  asm("" : "+r"(count));
  std::memcpy(to, from, count);
}

// Copies `count` bytes that the copy itself does not change (`from` lies at
// least `count` bytes before `to`, or elsewhere): short runs as blocks, which
// may write up to Wide - 1 bytes past the run and read as far past `from`.
void CopyRun(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  if (count >= LongCopy) {
    CopyExactly(to, from, count);
    return;
  }
  for (std::size_t k = 0; k < count; k += Wide) CopyBlock(to + k, from + k);
}

// Literal runs: blocks while both sides have room for the overrun.
void CopyLiterals(std::uint8_t* to, const std::uint8_t* from, std::size_t count, const std::uint8_t* outputEnd,
                  const std::uint8_t* sourceEnd) {
  if (static_cast<std::size_t>(outputEnd - to) < count + Wide ||
      static_cast<std::size_t>(sourceEnd - from) < count + Wide) {
    CopyExactly(to, from, count);
  } else {
    CopyRun(to, from, count);
  }
}

// Output byte i becomes output byte i - distance for `length` bytes in
// increasing order, so the copied bytes repeat with period `distance`. Any
// multiple of the period serves as the reach back, and a stretch no longer
// than its reach reads only bytes that are final before it starts: one plain
// copy. So a copy longer than its distance runs in stretches of a doubling
// reach, each stretch doubling the pattern that the next one reads.
template <void (*Copy)(std::uint8_t*, const std::uint8_t*, std::size_t)>
void CopyInStretches(std::uint8_t* at, std::size_t length, std::size_t distance) {
  std::size_t reach = distance;
  while (length > reach) {
    Copy(at, at - reach, reach);
    at += reach;
    length -= reach;
    reach += reach;
  }
  Copy(at, at - reach, length);
}

// Blocks where a whole block more still lies inside the output; exact copies
// at its very end.
void CopyBack(std::uint8_t* at, std::size_t length, std::size_t distance, const std::uint8_t* outputEnd) {
  if (static_cast<std::size_t>(outputEnd - at) < length + Wide) {
    CopyInStretches<CopyExactly>(at, length, distance);
  } else {
    CopyInStretches<CopyRun>(at, length, distance);
  }
}

}  // namespace

std::size_t UnpackImage(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                        std::size_t capacity) {
  Stream stream{};
  if (destination == nullptr || !ReadStream(source, sourceLength, capacity, stream)) return 0;
  std::uint8_t header[HeaderSize];
  BuildHeader(stream, header);
  if (!PromisesLength(header, stream.outputLength)) return 0;

  std::uint8_t* const outputEnd = destination + stream.outputLength;
  const std::uint8_t* literal = stream.literals;
  std::uint8_t* at = destination;
  for (std::size_t e = 0; e < stream.recordCount; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    std::uint8_t* const copyAt = destination + copy.start;
    const auto gap = static_cast<std::size_t>(copyAt - at);
    CopyLiterals(at, literal, gap, outputEnd, stream.end);
    literal += gap;
    CopyBack(copyAt, copy.length, copy.distance, outputEnd);
    at = copyAt + copy.length;
  }
  CopyExactly(at, literal, static_cast<std::size_t>(outputEnd - at));
  return stream.outputLength;
}
