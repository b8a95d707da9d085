// The rules of a packed stream, its habits, and the byte-at-a-time unpacker.
#include <string>

#include "images/plain_format.h"
#include "tools/packer/packer.h"

namespace {

constexpr std::size_t RecordSize = 7;

struct Record {
  std::size_t start, length, distance;
};

// The parts of a stream whose framing is sound: L and N inside the stream.
struct Layout {
  std::size_t literalCount = 0;
  std::size_t outputLength = 0;
  std::size_t recordOffset = 0;
  std::size_t recordArea = 0;
};

std::optional<Layout> ReadLayout(std::span<const std::uint8_t> stream) {
  if (stream.size() < 8) return std::nullopt;
  Layout layout;
  layout.literalCount = ReadLittle32(stream.data());
  if (layout.literalCount > stream.size() - 8) return std::nullopt;
  layout.outputLength = ReadLittle32(stream.data() + 4 + layout.literalCount);
  layout.recordOffset = 8 + layout.literalCount;
  layout.recordArea = stream.size() - layout.recordOffset;
  return layout;
}

Record RecordAt(std::span<const std::uint8_t> stream, std::size_t offset) {
  const std::uint32_t word = ReadLittle32(stream.data() + offset + 3);
  return {ReadLittle24(stream.data() + offset), word & 0x3FFu, word >> 10};
}

std::string RecordProblem(std::size_t index, const std::string& what) {
  return "record " + std::to_string(index) + ": " + what;
}

}  // namespace

StreamCheck ValidateStream(std::span<const std::uint8_t> stream, std::size_t capacity) {
  const std::optional<Layout> layout = ReadLayout(stream);
  if (!layout) return {"the stream ends before its literal count L and output length N"};
  if (layout->recordArea % RecordSize != 0) {
    return {"rule 1: the record area holds " + std::to_string(layout->recordArea) +
            " bytes, not a whole number of 7-byte records"};
  }
  const std::size_t n = layout->outputLength;
  std::size_t copied = 0;
  std::size_t previousEnd = 0;
  for (std::size_t e = 0; e * RecordSize < layout->recordArea; ++e) {
    const Record copy = RecordAt(stream, layout->recordOffset + e * RecordSize);
    const std::string where = "starts at " + std::to_string(copy.start);
    // A zero-length record copies nothing, so the next record may start where
    // it does: the unpacker takes both in turn at the same output position.
    if (copy.start < previousEnd) {
      return {RecordProblem(e, "rule 2: " + where + ", before the end of the previous copy at " +
                                   std::to_string(previousEnd))};
    }
    if (copy.start + copy.length > n) {
      return {RecordProblem(e, "rule 3: " + where + " and ends at " + std::to_string(copy.start + copy.length) +
                                   ", past the output length " + std::to_string(n))};
    }
    if (copy.distance < 1 || copy.distance > copy.start) {
      return {RecordProblem(e, "rule 3: " + where + " and reads " + std::to_string(copy.distance) +
                                   " bytes back, outside the output")};
    }
    previousEnd = copy.start + copy.length;
    copied += copy.length;
  }
  if (layout->literalCount + copied != n) {
    return {"rule 4: " + std::to_string(layout->literalCount) + " literals and " + std::to_string(copied) +
            " copied bytes do not make the output length " + std::to_string(n)};
  }
  if (n > capacity) {
    return {"rule 5: the output length " + std::to_string(n) + " exceeds the capacity " + std::to_string(capacity)};
  }
  const std::optional<Bytes> output = UnpackByteAtATime(stream);
  if (!output || !IsPlainImage(output->data(), output->size())) {
    return {"rule 5: the output of " + std::to_string(n) + " bytes is not a plain image of that length"};
  }
  return {};
}

StreamCheck CheckHabits(std::span<const std::uint8_t> stream, const PackOptions& options) {
  const std::optional<Layout> layout = ReadLayout(stream);
  if (!layout || layout->recordArea % RecordSize != 0) return {"the stream's framing is broken"};
  for (std::size_t e = 0; e * RecordSize < layout->recordArea; ++e) {
    const Record copy = RecordAt(stream, layout->recordOffset + e * RecordSize);
    const auto says = [&](const std::string& what) {
      return StreamCheck{RecordProblem(e, "starts at " + std::to_string(copy.start) + ": " + what)};
    };
    if (copy.start < options.firstCopyAt) return says("before position " + std::to_string(options.firstCopyAt));
    if (copy.length < options.minLength || copy.length > options.maxLength) {
      return says("length " + std::to_string(copy.length) + " outside " + std::to_string(options.minLength) +
                  " to " + std::to_string(options.maxLength));
    }
    if (copy.distance < options.minDistance || copy.distance % options.distanceStep != 0) {
      return says("distance " + std::to_string(copy.distance));
    }
  }
  return {};
}

std::optional<Bytes> UnpackByteAtATime(std::span<const std::uint8_t> stream) {
  const std::optional<Layout> layout = ReadLayout(stream);
  if (!layout) return std::nullopt;
  const std::size_t n = layout->outputLength;
  const std::size_t recordCount = layout->recordArea / RecordSize;
  Bytes output(n);
  std::size_t i = 0;  // output bytes written
  std::size_t j = 0;  // literals taken
  std::size_t e = 0;  // the current record
  const auto present = [&] { return e < recordCount; };
  const auto current = [&] { return RecordAt(stream, layout->recordOffset + e * RecordSize); };
  while (i < n) {
    if (present() && current().start == i) {
      const Record copy = current();
      for (std::size_t k = 0; k < copy.length; ++k, ++i) {
        if (i >= n || copy.distance > i || copy.distance == 0) return std::nullopt;
        output[i] = output[i - copy.distance];
      }
      if (i >= n) break;
      ++e;
    } else {
      if (j >= layout->literalCount) return std::nullopt;
      output[i++] = stream[4 + j++];
    }
  }
  return output;
}
