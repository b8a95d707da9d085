// The unpacker, in two passes: the first checks every record and works out the
// image's header, so that a stream is refused before a byte is written; the
// second copies in wide blocks without a test per byte, since every record is
// known to be sound by then.
//
// Where it pays, the passes are compiled twice: once for the instructions every
// machine of the family has, and once for 32-byte vectors (x86-64 with AVX2),
// chosen once at run time. A 16-byte store writes half of what memcpy's wide
// stores write, so on such machines the narrow form can never come near it.
#include "images/unpack.h"

#include <bit>
#include <cstring>

#include "images/plain_format.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TOLVANE_UNPACK_WIDE 1
#define TOLVANE_WIDE_CODE [[gnu::target("avx2")]]
#else
#define TOLVANE_UNPACK_WIDE 0
#define TOLVANE_WIDE_CODE
#endif

// Helpers are inlined into both copies of the passes, so that each is built for
// the instructions of the pass that uses it; those that only the wide copy
// uses take their vectors by reference, as no other code ever calls them.
#define TOLVANE_INLINE [[gnu::always_inline]] inline

namespace {

constexpr std::size_t RecordSize = 7;
constexpr std::size_t HeaderSize = 8;

// -- The records --------------------------------------------------------------

struct CopyRecord {
  std::size_t start;
  std::size_t length;
  std::size_t distance;
};

// The record's two fields are loaded whole on a little-endian machine: P from
// the first four bytes (less W's first byte), W from the last four.
TOLVANE_INLINE CopyRecord DecodeRecord(const std::uint8_t* record) {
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

// Reads L and N and finds the two areas; false when they do not fit the stream.
bool ReadFraming(const std::uint8_t* source, std::size_t sourceLength, std::size_t capacity, Stream& stream) {
  if (source == nullptr || sourceLength < 8) return false;
  const std::size_t literalCount = ReadLittle32(source);
  if (literalCount > sourceLength - 8) return false;
  const std::size_t recordArea = sourceLength - 8 - literalCount;
  if (recordArea % RecordSize != 0) return false;
  stream = {source + 4, literalCount, ReadLittle32(source + 4 + literalCount), source + 8 + literalCount,
            recordArea / RecordSize, source + sourceLength};
  return stream.outputLength <= capacity && stream.outputLength >= HeaderSize;
}

// -- The checking pass --------------------------------------------------------
//
// Each record must start at or after the end of the copy before it (a
// zero-length record may share its start with the next) and reach back no
// further than the output's start, by at least one byte. The ends then never
// decrease, so only the last copy's end needs comparing with N. The tests are
// gathered without a branch each: this pass runs over every record of every
// image loaded, and a sound stream fails none of them.

struct Tally {
  bool broken = false;
  std::size_t copyEnd = 0;  // where the latest copy ended
  std::size_t copied = 0;
};

TOLVANE_INLINE void CheckRecords(const std::uint8_t* records, std::size_t from, std::size_t to, Tally& tally) {
  for (std::size_t e = from; e < to; ++e) {
    const CopyRecord copy = DecodeRecord(records + e * RecordSize);
    tally.broken |= (copy.start < tally.copyEnd) | (copy.distance - 1 >= copy.start);  // a distance of 0 wraps round
    tally.copyEnd = copy.start + copy.length;
    tally.copied += copy.length;
  }
}

#if TOLVANE_UNPACK_WIDE
// Eight records at a time, their fields spread into 32-bit lanes. P has 24
// bits, W's distance 22 and its length 10, so every value and every end fits a
// signed lane.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
typedef std::int32_t Lanes8 __attribute__((vector_size(32)));
typedef std::uint32_t UnsignedLanes8 __attribute__((vector_size(32)));

// Two pairs of records, one pair in each half: s0 s1 w0 w1 | s2 s3 w2 w3,
// each start with its fourth byte (W's first) cleared.
TOLVANE_INLINE void RecordPairs(const std::uint8_t* pair0, const std::uint8_t* pair1, Lanes8& fields) {
  Bytes16 first;
  Bytes16 second;
  std::memcpy(&first, pair0, 16);
  std::memcpy(&second, pair1, 16);
  const Bytes32 both = __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  const Bytes32 zero = {};
  fields = reinterpret_cast<Lanes8>(__builtin_shufflevector(both, zero, 0, 1, 2, 32, 7, 8, 9, 32, 3, 4, 5, 6, 10, 11,
                                                            12, 13, 16, 17, 18, 32, 23, 24, 25, 32, 19, 20, 21, 22, 26,
                                                            27, 28, 29));
}

// Checks as many whole groups of eight as can be loaded without reading past
// the record area (each group's last load takes two bytes beyond it), and
// returns how many records that was.
TOLVANE_INLINE std::size_t CheckRecordsByEight(const std::uint8_t* records, std::size_t count, Tally& tally) {
  const std::size_t groups = count > 8 ? (count - 1) / 8 : 0;
  if (groups == 0) return 0;
  Lanes8 broken = {};
  Lanes8 copied = {};
  Lanes8 ends = {};
  Lanes8 lastEnd = {};
  lastEnd += static_cast<std::int32_t>(tally.copyEnd);
  for (std::size_t g = 0; g < groups; ++g) {
    const std::uint8_t* group = records + g * 8 * RecordSize;
    Lanes8 low;
    Lanes8 high;
    RecordPairs(group, group + 2 * RecordSize, low);
    RecordPairs(group + 4 * RecordSize, group + 6 * RecordSize, high);
    // The lanes hold records 0 1 4 5 | 2 3 6 7; the order matters only below.
    const Lanes8 starts = __builtin_shufflevector(low, high, 0, 1, 8, 9, 4, 5, 12, 13);
    const Lanes8 words = __builtin_shufflevector(low, high, 2, 3, 10, 11, 6, 7, 14, 15);
    const Lanes8 lengths = words & 0x3FF;
    const auto distances = reinterpret_cast<Lanes8>(reinterpret_cast<UnsignedLanes8>(words) >> 10);
    ends = starts + lengths;
    // The end of each record's predecessor; record 0's is the previous group's last.
    const Lanes8 previousEnds = __builtin_shufflevector(ends, lastEnd, 8, 0, 5, 2, 1, 4, 3, 6);
    broken |= (starts < previousEnds) | (distances > starts) | (distances == 0);
    copied += lengths;
    lastEnd = __builtin_shufflevector(ends, ends, 7, 7, 7, 7, 7, 7, 7, 7);
  }
  int anyBroken = 0;
  std::size_t sum = 0;
  for (int lane = 0; lane < 8; ++lane) {
    anyBroken |= broken[lane];
    sum += static_cast<std::size_t>(copied[lane]);
  }
  tally.broken |= anyBroken != 0;
  tally.copied += sum;
  tally.copyEnd = static_cast<std::size_t>(ends[7]);
  return groups * 8;
}
#endif

template <bool Wide>
TOLVANE_INLINE bool CheckStream(const Stream& stream) {
  Tally tally;
  std::size_t checked = 0;
#if TOLVANE_UNPACK_WIDE
  if constexpr (Wide) checked = CheckRecordsByEight(stream.records, stream.recordCount, tally);
#endif
  CheckRecords(stream.records, checked, stream.recordCount, tally);
  return !tally.broken && tally.copyEnd <= stream.outputLength &&
         tally.copied + stream.literalCount == stream.outputLength;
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

// -- The copying pass ---------------------------------------------------------
//
// Bytes move in blocks of 32, which may run past the end of a run by up to a
// block less a byte, on both sides. What a block leaves beyond the run is
// overwritten by the bytes that follow, in output order; and every byte before
// the one being written is already final, so a block may read back into what
// the pass has just written as long as it reaches back a whole block or more.

constexpr std::size_t Block = 32;
typedef unsigned char WideBlock __attribute__((vector_size(Block), aligned(1)));
typedef std::uint64_t Words4 __attribute__((vector_size(Block)));

TOLVANE_INLINE void CopyBlock(std::uint8_t* to, const std::uint8_t* from) {
  WideBlock block;
  std::memcpy(&block, from, Block);  // all read before anything is written
  std::memcpy(to, &block, Block);
}

// `count` bytes from `from`, which lies at least a block before `to` or
// elsewhere. After the first block the stores fall on whole blocks of the
// address space, where they are cheapest.
TOLVANE_INLINE void CopyRun(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  CopyBlock(to, from);
  if (count <= Block) return;
  std::size_t k = Block - (reinterpret_cast<std::uintptr_t>(to) & (Block - 1));
  do {
    CopyBlock(to + k, from + k);
    k += Block;
  } while (k < count);
}

// A copy reaching back less than a block repeats the `distance` bytes before
// it. When the distance divides the block, a block of the pattern is built in
// a register and stored over and over, reading nothing back: reading just
// written bytes at a reach that matches no earlier store stalls on most
// machines. Other short distances read back at a whole number of periods, at
// least a block.
TOLVANE_INLINE void CopyPattern(std::uint8_t* at, std::size_t length, std::size_t distance) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  switch (distance) {
    case 4: {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, at - 4, 4);
      low = high = pixel | static_cast<std::uint64_t>(pixel) << 32;
      break;
    }
    case 8:
      std::memcpy(&low, at - 8, 8);
      high = low;
      break;
    case 16:
      std::memcpy(&low, at - 16, 8);
      std::memcpy(&high, at - 8, 8);
      break;
    default: {
      const std::uint8_t* const from = at - distance;
      for (std::size_t k = 0; k < Block; ++k) at[k] = from[k];
      std::size_t reach = distance;
      while (reach < Block) reach += distance;
      for (std::size_t k = Block; k < length; k += Block) CopyBlock(at + k, at + k - reach);
      return;
    }
  }
  const auto pattern = reinterpret_cast<WideBlock>(Words4{low, high, low, high});
  std::size_t k = 0;
  do {
    std::memcpy(at + k, &pattern, Block);
    k += Block;
  } while (k < length);
}

// Copies `count` bytes exactly through the C library's copy. The compiler
// would otherwise see that a count is below 1024 and put an inline string
// instruction in its place, which starts slowly; the empty asm hides that bound.
void CopyExactly(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  asm("" : "+r"(count));
  std::memcpy(to, from, count);
}

// Output byte i becomes output byte i - distance, so the copied bytes repeat
// with that period; any multiple of it serves as the reach back, and a stretch
// no longer than its reach reads only bytes that are final before it starts.
void CopyBackExactly(std::uint8_t* at, std::size_t length, std::size_t distance) {
  std::size_t reach = distance;
  while (length > reach) {
    CopyExactly(at, at - reach, reach);
    at += reach;
    length -= reach;
    reach += reach;
  }
  CopyExactly(at, at - reach, length);
}

// How many records, from the first, leave a block to spare after their copy in
// the output and after their literals in the stream. Both ends only grow from
// record to record, so the few that do not are all at the end.
std::size_t RecordsWithRoom(const Stream& stream) {
  const auto literalRoom = static_cast<std::size_t>(stream.end - stream.literals);
  std::size_t copiedBefore = stream.outputLength - stream.literalCount;  // by every record
  std::size_t count = stream.recordCount;
  while (count > 0) {
    const CopyRecord copy = DecodeRecord(stream.records + (count - 1) * RecordSize);
    copiedBefore -= copy.length;
    const std::size_t literalsUsed = copy.start - copiedBefore;  // up to this copy's start
    if (copy.start + copy.length + Block <= stream.outputLength && literalsUsed + Block <= literalRoom) break;
    --count;
  }
  return count;
}

TOLVANE_INLINE void CopyStream(const Stream& stream, std::uint8_t* output) {
  const std::size_t roomy = RecordsWithRoom(stream);
  const std::uint8_t* literal = stream.literals;
  std::uint8_t* at = output;
  std::size_t e = 0;
  for (; e < roomy; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    std::uint8_t* const copyAt = output + copy.start;
    const auto gap = static_cast<std::size_t>(copyAt - at);
    if (gap != 0) CopyRun(at, literal, gap);  // most copies follow another directly
    literal += gap;
    if (copy.distance >= Block) [[likely]] {
      CopyRun(copyAt, copyAt - copy.distance, copy.length);
    } else {
      CopyPattern(copyAt, copy.length, copy.distance);
    }
    at = copyAt + copy.length;
  }
  for (; e < stream.recordCount; ++e) {
    const CopyRecord copy = DecodeRecord(stream.records + e * RecordSize);
    std::uint8_t* const copyAt = output + copy.start;
    const auto gap = static_cast<std::size_t>(copyAt - at);
    CopyExactly(at, literal, gap);
    literal += gap;
    CopyBackExactly(copyAt, copy.length, copy.distance);
    at = copyAt + copy.length;
  }
  CopyExactly(at, literal, static_cast<std::size_t>(output + stream.outputLength - at));
}

// -- Both passes --------------------------------------------------------------

template <bool Wide>
TOLVANE_INLINE std::size_t Unpack(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                                  std::size_t capacity) {
  Stream stream{};
  if (destination == nullptr || !ReadFraming(source, sourceLength, capacity, stream)) return 0;
  if (!CheckStream<Wide>(stream)) return 0;
  std::uint8_t header[HeaderSize];
  BuildHeader(stream, header);
  if (!PromisesLength(header, stream.outputLength)) return 0;
  CopyStream(stream, destination);
  return stream.outputLength;
}

#if TOLVANE_UNPACK_WIDE
TOLVANE_WIDE_CODE std::size_t UnpackWide(const std::uint8_t* source, std::size_t sourceLength,
                                         std::uint8_t* destination, std::size_t capacity) {
  return Unpack<true>(source, sourceLength, destination, capacity);
}

bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

std::size_t UnpackImagePortable(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                                std::size_t capacity) {
  return Unpack<false>(source, sourceLength, destination, capacity);
}

std::size_t UnpackImage(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                        std::size_t capacity) {
#if TOLVANE_UNPACK_WIDE
  if (HasWideVectors()) return UnpackWide(source, sourceLength, destination, capacity);
#endif
  return UnpackImagePortable(source, sourceLength, destination, capacity);
}
