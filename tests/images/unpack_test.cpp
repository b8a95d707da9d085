// The unpacker: the packing example byte for byte, the cases at the edges of
// the format, refusal of every kind of broken stream, and agreement with the
// byte-at-a-time definition on many random streams.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "images/image.h"
#include "images/plain_format.h"
#include "images/unpack.h"
#include "tests/support/streams.h"
#include "tools/packer/packer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using Unpacker = std::size_t (*)(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t);

// The unpacker the program calls, which takes wide vectors where the machine
// has them, and its form for every machine.
const struct {
  const char* name;
  Unpacker unpack;
} Unpackers[] = {{"UnpackImage", UnpackImage}, {"UnpackImagePortable", UnpackImagePortable}};

constexpr std::uint8_t Untouched = 0xAB;

// Unpacks with each form into a buffer of exactly `capacity` bytes (so the
// sanitizer sees any write past it) and expects the same verdict from both,
// and nothing written when refused. Returns what was written, or nothing.
std::optional<Bytes> Unpack(const Bytes& stream, std::size_t capacity) {
  std::optional<Bytes> results[std::size(Unpackers)];
  for (std::size_t u = 0; u < std::size(Unpackers); ++u) {
    Bytes source = stream;  // a heap block of the stream's own length
    Bytes destination(capacity, Untouched);
    const std::size_t written = Unpackers[u].unpack(source.data(), source.size(), destination.data(), destination.size());
    if (written == 0) {
      EXPECT_EQ(destination, Bytes(capacity, Untouched)) << Unpackers[u].name << " refused the stream but wrote";
      continue;
    }
    destination.resize(written);
    results[u] = destination;
  }
  EXPECT_EQ(results[0], results[1]) << "the two forms of the unpacker disagree";
  return results[0];
}

Bytes Repeat(const Bytes& pixel, std::size_t count) {
  Bytes pixels;
  for (std::size_t i = 0; i < count; ++i) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
  return pixels;
}

const Bytes Red = {0x00, 0x00, 0x00, 0xFF};
const Bytes Teal = {0x00, 0x80, 0x80, 0x00};

TEST(Unpack, ThePackingExampleByteForByte) {
  const Bytes stream = {
      0x10, 0x00, 0x00, 0x00,                          // L = 16
      0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // width 3, height 2
      0x00, 0x00, 0x00, 0xFF,                          // red
      0x00, 0xFF, 0xFF, 0xFF,                          // white
      0x20, 0x00, 0x00, 0x00,                          // N = 32
      0x0C, 0x00, 0x00, 0x08, 0x10, 0x00, 0x00,        // P 12, length 8, distance 4
      0x18, 0x00, 0x00, 0x08, 0x30, 0x00, 0x00,        // P 24, length 8, distance 12
  };
  ASSERT_EQ(stream, ExampleStream());
  const Bytes expected = {
      0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // header
      0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,  // bottom row: red, red, red
      0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,  // top row: white, red, red
  };
  EXPECT_EQ(Unpack(stream, 32), expected);
  EXPECT_EQ(Unpack(stream, UnpackBufferSize), expected);
  EXPECT_EQ(UnpackByteAtATime(stream), expected);
}

struct EdgeCase {
  const char* name;
  Bytes stream;
  Bytes expected;
};

std::vector<EdgeCase> EdgeCases() {
  Bytes trailingLiterals = MakePlain(3, 2, {});
  trailingLiterals.insert(trailingLiterals.end(), Red.begin(), Red.end());
  trailingLiterals.insert(trailingLiterals.end(), Teal.begin(), Teal.end());
  trailingLiterals.insert(trailingLiterals.end(), Teal.begin(), Teal.end());  // after the record
  return {
      {"a stream without records is copied literal by literal", MakeStream(MakePlain(2, 2, Repeat(Teal, 4)), 24, {}),
       MakePlain(2, 2, Repeat(Teal, 4))},
      {"a zero-length record is passed and the next taken at the same place",
       MakeStream(MakePlain(2, 2, Red), 24, {{12, 0, 4}, {12, 12, 4}}), MakePlain(2, 2, Repeat(Red, 4))},
      {"a copy ending exactly at N stops the unpacking, later records unread",
       MakeStream(MakePlain(2, 2, Red), 24, {{12, 12, 4}, {24, 0, 4}}), MakePlain(2, 2, Repeat(Red, 4))},
      {"literals after the last record fill the output to N",
       MakeStream(trailingLiterals, 32, {{16, 12, 8}}),
       MakePlain(3, 2, {0, 0, 0, 0xFF, 0, 0x80, 0x80, 0, 0, 0, 0, 0xFF, 0, 0x80, 0x80, 0, 0, 0, 0, 0xFF, 0, 0x80, 0x80, 0})},
      {"a copy whose distance is not a whole pixel repeats its bytes",
       MakeStream({2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3}, 16, {{11, 5, 3}}),
       {2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1, 2, 3, 1, 2}},
      {"a copy as long as its distance is a block copy",
       MakeStream({1, 0, 0, 0, 2, 0, 0, 0, 5, 6, 7, 8}, 16, {{12, 4, 4}}), {1, 0, 0, 0, 2, 0, 0, 0, 5, 6, 7, 8, 5, 6, 7, 8}},
      {"a copy may read the header itself", MakeStream({1, 0, 0, 0, 1, 0, 0, 0}, 12, {{8, 4, 8}}),
       {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
      {"a copy may make the header's height", MakeStream({2, 0, 0, 0}, 24, {{4, 20, 4}}), Repeat({2, 0, 0, 0}, 6)},
      {"an empty image is its header alone", MakeStream(MakePlain(0, 7, {}), 8, {}), MakePlain(0, 7, {})},
  };
}

TEST(Unpack, EdgesOfTheFormat) {
  for (const EdgeCase& edge : EdgeCases()) {
    SCOPED_TRACE(edge.name);
    EXPECT_EQ(Unpack(edge.stream, edge.expected.size()), edge.expected);
    EXPECT_EQ(UnpackByteAtATime(edge.stream), edge.expected);
  }
}

// Wide copies may run past a copy's end inside the output, never past N.
TEST(Unpack, WritesNothingPastTheOutputLength) {
  Bytes row = MakePlain(60, 1, Repeat(Red, 1));
  row.insert(row.end(), Teal.begin(), Teal.end());
  const Bytes longCopy = MakeStream(row, 248, {{16, 232, 8}});  // a run of 58 pixels to the very end
  for (const Bytes& stream : {ExampleStream(), longCopy}) {
    const std::size_t n = ReadLittle32(stream.data() + 4 + ReadLittle32(stream.data()));
    for (const auto& unpacker : Unpackers) {
      SCOPED_TRACE(unpacker.name);
      Bytes destination(n + 100, Untouched);
      ASSERT_EQ(unpacker.unpack(stream.data(), stream.size(), destination.data(), destination.size()), n);
      EXPECT_EQ(Bytes(destination.begin() + static_cast<std::ptrdiff_t>(n), destination.end()), Bytes(100, Untouched));
    }
  }
}

struct Malformed {
  const char* name;
  Bytes stream;
  std::size_t capacity;
};

std::vector<Malformed> MalformedStreams() {
  const Bytes header = MakePlain(2, 2, Red);  // 12 literal bytes of a 24-byte image
  Bytes partialRecord = MakeStream(header, 24, {{12, 12, 4}});
  partialRecord.insert(partialRecord.end(), {0, 0, 0, 0, 0, 0});
  Bytes literalCountPastEnd = MakeStream(header, 24, {{12, 12, 4}});
  literalCountPastEnd[0] = 200;
  Bytes lengthCutOff = MakeStream(header, 24, {});
  lengthCutOff.resize(lengthCutOff.size() - 1);
  return {
      {"an empty stream", {}, 64},
      {"a stream shorter than its two counts", {0, 0, 0, 0, 8, 0, 0}, 64},
      {"a literal count past the end", literalCountPastEnd, 64},
      {"an output length cut off", lengthCutOff, 64},
      {"a record area that is not whole records", partialRecord, 64},
      {"a record inside the previous copy", MakeStream(header, 24, {{12, 8, 4}, {16, 8, 4}}), 64},
      {"records out of order", MakeStream(MakePlain(2, 2, Repeat(Red, 2)), 24, {{20, 4, 4}, {16, 4, 4}}), 64},
      {"a copy past the output length", MakeStream(header, 24, {{12, 16, 4}}), 64},
      {"a copy from before the output", MakeStream(header, 24, {{12, 12, 13}}), 64},
      {"a copy from distance 0", MakeStream(header, 24, {{12, 12, 0}}), 64},
      {"a zero-length copy from before the output", MakeStream(MakePlain(2, 2, Repeat(Red, 4)), 24, {{12, 0, 20}}), 64},
      {"too few literals", MakeStream(header, 24, {{12, 8, 4}}), 64},
      {"too many literals", MakeStream(MakePlain(2, 2, Repeat(Red, 2)), 24, {{12, 12, 4}}), 64},
      {"an output larger than the destination", MakeStream(header, 24, {{12, 12, 4}}), 23},
      {"an output shorter than a header", MakeStream({1, 0, 0, 0}, 4, {}), 64},
      {"a header promising other sizes", MakeStream(MakePlain(3, 2, Red), 24, {{12, 12, 4}}), 64},
      {"a negative width", MakeStream(MakePlain(-2, -2, Red), 24, {{12, 12, 4}}), 64},
      {"a header made by a copy, promising other sizes", MakeStream({2, 0, 0, 0}, 28, {{4, 24, 4}}), 64},
  };
}

TEST(Unpack, RefusesEveryKindOfBrokenStream) {
  for (const Malformed& bad : MalformedStreams()) {
    SCOPED_TRACE(bad.name);
    EXPECT_EQ(Unpack(bad.stream, bad.capacity), std::nullopt);
  }
  for (const auto& unpacker : Unpackers) {
    std::uint8_t byte = 0;
    EXPECT_EQ(unpacker.unpack(nullptr, 0, &byte, 1), 0u);
    const Bytes stream = ExampleStream();
    EXPECT_EQ(unpacker.unpack(stream.data(), stream.size(), nullptr, 0), 0u);
  }
}

// The checker takes records eight at a time where it can: a fault is found
// whichever record of a group holds it, and in the records after the last
// whole group.
TEST(Unpack, FindsAFaultAtEveryRecord) {
  // 30 copies of 8 bytes from 8 back, each after 4 literal bytes.
  constexpr std::uint32_t Copies = 30;
  Bytes literals = MakePlain(1 + 3 * Copies, 1, Red);
  std::vector<CopySpec> copies;
  for (std::uint32_t c = 0; c < Copies; ++c) {
    copies.push_back({12 + 12 * c, 8, 8});
    literals.insert(literals.end(), Teal.begin(), Teal.end());
  }
  const std::uint32_t n = 8 + 4 * (1 + 3 * Copies);
  constexpr std::uint32_t NoFault = Copies;  // no record has that index
  const auto stream = [&](std::uint32_t faulty, CopySpec fault) {
    Bytes bytes = MakeStream(literals, n, {});
    for (std::uint32_t c = 0; c < Copies; ++c) {
      const Bytes record = MakeStream({}, 0, {c == faulty ? fault : copies[c]});
      bytes.insert(bytes.end(), record.begin() + 8, record.end());
    }
    return bytes;
  };
  ASSERT_TRUE(Unpack(stream(NoFault, {}), n).has_value());
  for (std::uint32_t c = 0; c < Copies; ++c) {
    SCOPED_TRACE("record " + std::to_string(c));
    const CopySpec sound = copies[c];
    // Each copy follows 4 literal bytes: 5 bytes earlier it starts inside the copy before.
    EXPECT_EQ(Unpack(stream(c, {sound.start - 5, sound.length, sound.distance}), n), std::nullopt) << "starts early";
    EXPECT_EQ(Unpack(stream(c, {sound.start, sound.length + 5, sound.distance}), n), std::nullopt) << "ends late";
    EXPECT_EQ(Unpack(stream(c, {sound.start, sound.length, 0}), n), std::nullopt) << "distance 0";
    EXPECT_EQ(Unpack(stream(c, {sound.start, sound.length, sound.start + 1}), n), std::nullopt) << "reaches before";
  }
}

// One table of streams for the unpacker and the packer's checker: each stream
// either keeps the rules, and both take it, or both refuse it.
TEST(Unpack, AgreesWithTheCheckerOnEveryStream) {
  struct Verdict {
    std::string name;
    Bytes stream;
    std::size_t capacity;
    bool sound;
  };
  const Bytes twoByTwo = MakePlain(2, 2, Red);  // 12 literal bytes of a 24-byte image
  std::vector<Verdict> table = {
      {"a zero-length record sharing its start with the next", MakeStream(twoByTwo, 24, {{12, 0, 4}, {12, 12, 4}}), 64,
       true},
      {"a zero-length record where a copy ends, sharing its start with the next",
       MakeStream(MakePlain(3, 2, Red), 32, {{12, 8, 4}, {20, 0, 4}, {20, 12, 8}}), 64, true},
      {"two zero-length records at the next copy's start",
       MakeStream(twoByTwo, 24, {{12, 0, 4}, {12, 0, 8}, {12, 12, 4}}), 64, true},
      {"a zero-length record at the output's end", MakeStream(twoByTwo, 24, {{12, 12, 4}, {24, 0, 4}}), 64, true},
      {"a zero-length record inside the previous copy", MakeStream(twoByTwo, 24, {{12, 8, 4}, {16, 0, 4}, {20, 4, 4}}),
       64, false},
      {"a zero-length record at the previous copy's start",
       MakeStream(twoByTwo, 24, {{12, 8, 4}, {12, 0, 4}, {20, 4, 4}}), 64, false},
      {"a zero-length record from distance 0", MakeStream(twoByTwo, 24, {{12, 0, 0}, {12, 12, 4}}), 64, false},
      {"a zero-length record past the output's end", MakeStream(twoByTwo, 24, {{12, 12, 4}, {25, 0, 4}}), 64, false},
  };
  for (const EdgeCase& edge : EdgeCases()) table.push_back({edge.name, edge.stream, edge.expected.size(), true});
  for (const Malformed& bad : MalformedStreams()) table.push_back({bad.name, bad.stream, bad.capacity, false});

  for (const Verdict& verdict : table) {
    SCOPED_TRACE(verdict.name);
    const StreamCheck check = ValidateStream(verdict.stream, verdict.capacity);
    EXPECT_EQ(static_cast<bool>(check), verdict.sound) << check.problem;
    EXPECT_EQ(Unpack(verdict.stream, verdict.capacity).has_value(), verdict.sound);
  }
}

// Random well-formed streams, with copies of every length and distance the
// format allows, unpack exactly as the byte-at-a-time definition says.
TEST(Unpack, AgreesWithTheByteAtATimeDefinition) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 400; ++round) {
    const auto width = static_cast<std::int32_t>(1 + random() % 40);
    const auto height = static_cast<std::int32_t>(1 + random() % 40);
    const std::uint32_t n = 8 + 4 * static_cast<std::uint32_t>(width * height);
    Bytes literals = MakePlain(width, height, {});
    std::vector<CopySpec> copies;
    for (std::uint32_t at = 8; at < n;) {
      if (random() % 3 == 0) {
        const std::uint32_t length = std::min<std::uint32_t>(n - at, random() % 1024);
        copies.push_back({at, length, 1 + static_cast<std::uint32_t>(random() % at)});
        at += length;
      } else {
        literals.push_back(static_cast<std::uint8_t>(random() % 4));  // few values, so copies meet equal bytes
        ++at;
      }
    }
    Bytes stream = MakeStream(literals, n, {});
    for (const CopySpec& copy : copies) {
      const Bytes record = MakeStream({}, 0, {copy});
      stream.insert(stream.end(), record.begin() + 8, record.end());
    }
    const std::optional<Bytes> expected = UnpackByteAtATime(stream);
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(Unpack(stream, n), expected) << "round " << round;
  }
}

// Copies reaching back less than a wide block, or just over one, of lengths
// around the block sizes: each repeats its pattern exactly.
TEST(Unpack, AgreesOnEveryShortReach) {
  for (std::uint32_t distance = 1; distance <= 70; ++distance) {
    for (const std::uint32_t length : {0u, 1u, 7u, 8u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 1023u}) {
      const std::uint32_t start = 128;
      const std::uint32_t width = (start + length + 40 - 8 + 3) / 4;
      const std::uint32_t n = 8 + 4 * width;
      Bytes literals = MakePlain(static_cast<std::int32_t>(width), 1, {});
      for (std::uint32_t i = 8; i < n - length; ++i) literals.push_back(static_cast<std::uint8_t>(i * 37 + 11));
      const Bytes stream = MakeStream(literals, n, {{start, length, distance}});
      ASSERT_EQ(Unpack(stream, n), UnpackByteAtATime(stream)) << "distance " << distance << ", length " << length;
    }
  }
}

}  // namespace
