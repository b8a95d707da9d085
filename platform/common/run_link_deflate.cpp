// Whole links in the native programs and tools: the binary form through
// zlib's raw deflate (no zlib header: the browser's 'deflate-raw' streams
// read the same bytes), and an inflate that stops at a bound, so a small
// link that would inflate to gigabytes is refused after one megabyte.
#include <zlib.h>

#include <string>

#include "platform/common/run_link.h"

namespace run_link {

namespace {

// Raw deflate: a negative window size asks zlib for no header and no check
// (the binary form carries its own).
constexpr int RawWindowBits = -15;
constexpr int DeflateMemLevel = 9;

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawWindowBits, DeflateMemLevel, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return {};
  }
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  // zlib's interface is C's: it takes its input as non-const.
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(result == Z_STREAM_END ? stream.total_out : 0);
  deflateEnd(&stream);
  return out;
}

// Inflates into `out`; empty when that went well, else why the payload is refused.
std::string Inflate(std::span<const std::uint8_t> deflated, std::vector<std::uint8_t>& out) {
  z_stream stream{};
  if (inflateInit2(&stream, RawWindowBits) != Z_OK) return "zlib could not start inflating";
  stream.next_in = const_cast<Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::uint8_t chunk[1 << 14];
  std::string reason;
  while (reason.empty()) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    const int result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t got = sizeof chunk - stream.avail_out;
    if (out.size() + got > MaxPackedBytes) {
      reason = InflatesTooFar;
    } else if (result == Z_STREAM_END) {
      out.insert(out.end(), chunk, chunk + got);
      if (stream.avail_in != 0) reason = PastTheEnd;
      break;
    } else if (result == Z_OK) {
      out.insert(out.end(), chunk, chunk + got);
    } else if (result == Z_BUF_ERROR) {
      // No progress possible: the input ended before the stream did.
      reason = CutShort;
    } else {
      reason = NotDeflate;
    }
  }
  inflateEnd(&stream);
  return reason;
}

}  // namespace

std::string MakeLink(const Run& run, std::string_view base) {
  const std::vector<std::uint8_t> packed = Pack(run);
  return std::string(base) + std::string(FragmentKey) + ToBase64Url(Deflate(packed));
}

Reading ReadLink(std::string_view link) {
  const Payload payload = ReadPayload(link);
  if (!payload.deflated) return {std::nullopt, payload.reason};
  std::vector<std::uint8_t> packed;
  const std::string reason = Inflate(*payload.deflated, packed);
  if (!reason.empty()) return {std::nullopt, reason};
  if (payload.looseEnd) return {std::nullopt, std::string(LooseEnd)};
  return Unpack(packed);
}

}  // namespace run_link
