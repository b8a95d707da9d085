// Our packer for the program's packed images, the checker of the rules every
// packed stream keeps, and the unpacker written as its definition (one byte at
// a time), against which the fast unpacker is compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The shape of the copies the packer may choose. The defaults are the habits of
// the program's stored streams: the header and the first two pixels literal,
// copies of 8 to 1000 bytes from whole pixels back, at least two pixels back.
// A copy costs a 7-byte record, so one shorter than 8 bytes never pays.
//
// Each copy also costs the unpacker a round of work whatever its length, worth
// far more than the few bytes it saves when short, so by default the parse
// asks a copy to save eight pixels beyond its record. On the game's pictures
// the streams grow by two fifths and unpack in half the copies or fewer: the
// help panel takes 785 copies rather than 1,496, the largest picture 750
// rather than 5,077.
struct PackOptions {
  std::size_t firstCopyAt = 16;
  std::size_t minLength = 8;
  std::size_t maxLength = 1000;  // at most 1023, the largest a record holds
  std::size_t distanceStep = 4;  // distances are multiples of this
  std::size_t minDistance = 8;
  std::size_t copyPenalty = 32;  // stream bytes a copy must save beyond its record
};

// The copy records as free as the format allows, any length and distance, and
// the stream as small as they make it.
inline constexpr PackOptions AnyCopies{1, 8, 1023, 1, 1, 0};

// Packs one plain image into the smallest stream that copies of the given
// shape allow, each copy counted `copyPenalty` bytes larger than it is: each
// position's longest copy is found, then a shortest-path parse over the output
// positions picks literals and copies. Throws std::invalid_argument if `plain`
// is not a plain image or too large to unpack.
Bytes PackImage(std::span<const std::uint8_t> plain, const PackOptions& options = {});

// What ValidateStream found: empty `problem` when the stream keeps every rule.
struct StreamCheck {
  std::string problem;
  explicit operator bool() const { return problem.empty(); }
};

// Checks the five rules of a packed stream:
//  1. the record area is a whole number of 7-byte records;
//  2. each record starts at or after the end of the previous copy, so records
//     run in output order; a zero-length record may share its start with the
//     next, as the unpacker takes them one after the other;
//  3. every copy lies inside the output (P + length <= N) and reads from it
//     (1 <= distance <= P);
//  4. L = N minus the bytes copied;
//  5. the output is a plain image, and N fits `capacity`.
StreamCheck ValidateStream(std::span<const std::uint8_t> stream, std::size_t capacity);

// Checks the habits that the packer's default options give a stream (see
// PackOptions); empty `problem` when it keeps them.
StreamCheck CheckHabits(std::span<const std::uint8_t> stream, const PackOptions& options = {});

// The unpacker's definition: a forward pass over the output, copies taken one
// byte at a time. Returns nothing where the stream would make it read or write
// outside the stream or the output (it checks each byte, so it is slow).
std::optional<Bytes> UnpackByteAtATime(std::span<const std::uint8_t> stream);
