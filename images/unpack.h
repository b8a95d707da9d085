// The unpacker of the program's packed images. It needs nothing of the
// platform, so the tools, the fuzzer and the benchmarks use it alone.
//
// A packed stream: L (4 bytes), L literal bytes, N (4 bytes), then 7-byte copy
// records to the end: P (3 bytes), the output position where the copy starts,
// and W (4 bytes): length W & 0x3FF, distance W >> 10. Output byte i of a copy
// is output byte i - distance, taken one byte at a time, so a copy no longer
// than its distance is a plain block copy and a longer one repeats a pattern.
// Every integer is little-endian and may lie at any offset.
#pragma once

#include <cstddef>
#include <cstdint>

// Unpacks `source` into `destination`, which has room for `capacity` bytes, and
// returns N, the bytes written. Returns 0 to refuse a stream that could not be
// unpacked faithfully:
//  - the record area is not a whole number of records, or L or N lie past the end;
//  - a record starts before the previous copy ends (a zero-length record may
//    share its start with the next one), or a copy leaves the output
//    (P + length > N), or its distance is 0 or reaches before the start;
//  - L is not N minus the copied bytes;
//  - N exceeds `capacity`, or the output is not a plain image (N is not
//    8 + 4 x width x height with the width and height it holds).
// Nothing is read outside `source` nor written outside `destination`, whatever
// the stream, and a refused stream writes nothing: every record and the header
// are checked before the first byte is written. An accepted stream writes
// exactly its N bytes, as the byte-at-a-time definition would.
std::size_t UnpackImage(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                        std::size_t capacity);

// The same unpacker in the instructions that every machine of its family has.
// UnpackImage takes wider vectors where the machine has them (x86-64 with
// AVX2) and this one elsewhere; the tests and the fuzzer call both.
std::size_t UnpackImagePortable(const std::uint8_t* source, std::size_t sourceLength, std::uint8_t* destination,
                                std::size_t capacity);
