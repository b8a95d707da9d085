// The packer: round trips on random and structured pictures with every stream
// keeping the rules and the stored streams' habits, the exact price of a copy,
// an exhaustive search agreeing on small pictures, and the checker's verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "images/image.h"
#include "images/plain_format.h"
#include "images/unpack.h"
#include "tests/support/streams.h"
#include "tools/packer/packer.h"

namespace {

using Pixel = std::array<std::uint8_t, 3>;  // blue, green, red

Bytes Picture(int width, int height, const std::function<Pixel(int x, int y)>& colour) {
  Bytes pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel p = colour(x, y);
      pixels.insert(pixels.end(), {0, p[0], p[1], p[2]});
    }
  }
  return MakePlain(width, height, pixels);
}

struct Named {
  const char* name;
  Bytes plain;
};

std::vector<Named> Pictures() {
  std::mt19937 random(7);
  const auto noise = [&random](int colours) {
    return [&random, colours](int, int) {
      return Pixel{static_cast<std::uint8_t>(random() % static_cast<unsigned>(colours) * 60), 0, 0};
    };
  };
  const auto panel = [](int x, int y) {
    if (y > 230 || x < 4 || x > 225) return Pixel{203, 227, 235};
    if (y > 20 && y < 200 && (x / 3 + y / 5) % 7 == 0 && (y / 12) % 2 == 0) return Pixel{36, 81, 96};
    return Pixel{228, 241, 245};
  };
  return {
      {"a single pixel", Picture(1, 1, [](int, int) { return Pixel{1, 2, 3}; })},
      {"an empty picture", MakePlain(0, 0, {})},
      {"a flat field", Picture(60, 40, [](int, int) { return Pixel{73, 158, 186}; })},
      {"a horizontal gradient", Picture(64, 20, [](int x, int) { return Pixel{static_cast<std::uint8_t>(4 * x), 0, 9}; })},
      {"a vertical gradient", Picture(30, 64, [](int, int y) { return Pixel{0, static_cast<std::uint8_t>(4 * y), 9}; })},
      {"repeated rows", Picture(33, 30, [](int x, int) { return Pixel{static_cast<std::uint8_t>(x * x), 7, 1}; })},
      {"a checkerboard", Picture(40, 40, [](int x, int y) { return (x / 5 + y / 5) % 2 ? Pixel{0, 0, 0} : Pixel{255, 255, 255}; })},
      {"noise of two colours", Picture(50, 50, noise(2))},
      {"noise of every colour", Picture(30, 30, [&random](int, int) {
         return Pixel{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
       })},
      {"a message panel", Picture(230, 234, panel)},
      {"a whole screen", Picture(240, 320, [](int x, int y) { return Pixel{static_cast<std::uint8_t>(x / 16), static_cast<std::uint8_t>(y / 16), 0}; })},
  };
}

TEST(PackImage, RoundTripsKeepingEveryRuleAndHabit) {
  for (const Named& picture : Pictures()) {
    SCOPED_TRACE(picture.name);
    for (const PackOptions& options : {PackOptions{}, AnyCopies}) {
      const Bytes stream = PackImage(picture.plain, options);
      const StreamCheck rules = ValidateStream(stream, UnpackBufferSize);
      EXPECT_TRUE(rules) << rules.problem;
      const StreamCheck habits = CheckHabits(stream, options);
      EXPECT_TRUE(habits) << habits.problem;
      EXPECT_EQ(UnpackByteAtATime(stream), picture.plain);
      Bytes output(picture.plain.size());
      EXPECT_EQ(UnpackImage(stream.data(), stream.size(), output.data(), output.size()), picture.plain.size());
      EXPECT_EQ(output, picture.plain);
    }
  }
}

std::size_t RecordCount(const Bytes& stream) {
  const std::size_t literals = ReadLittle32(stream.data());
  return (stream.size() - 8 - literals) / 7;
}

// A record costs 7 bytes, so a copy pays only when it saves 8 or more, and by
// default the parse asks it to save 32 more still.
TEST(PackImage, PaysForACopyOnlyWhenItSavesBytes) {
  const auto row = [](std::vector<Pixel> pixels) {
    return Picture(static_cast<int>(pixels.size()), 1, [pixels](int x, int) { return pixels[static_cast<std::size_t>(x)]; });
  };
  // `count` different pixels, then the first `count` again; the last one
  // repeated only in its first three bytes when `nearly`.
  const auto repeated = [&row](std::uint8_t count, bool nearly) {
    std::vector<Pixel> pixels;
    for (std::uint8_t k = 1; k <= count; ++k) pixels.push_back({k, k, k});
    for (std::uint8_t k = 1; k <= count; ++k) pixels.push_back({k, k, static_cast<std::uint8_t>(nearly && k == count ? 99 : k)});
    return row(pixels);
  };
  const PackOptions smallest{.copyPenalty = 0};
  const Pixel a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4}, nearlyB{2, 2, 9};
  const struct {
    const char* name;
    Bytes plain;
    PackOptions options;
    std::size_t size;
    std::size_t records;
  } cases[] = {
      {"8 bytes repeated, smallest", row({a, b, c, d, a, b}), smallest, 4 + 24 + 4 + 7, 1},  // one byte less than none
      {"7 bytes repeated, smallest", row({a, b, c, d, a, nearlyB}), smallest, 4 + 32 + 4, 0},
      {"8 bytes repeated", row({a, b, c, d, a, b}), {}, 4 + 32 + 4, 0},
      {"39 bytes repeated", repeated(10, true), {}, 4 + 88 + 4, 0},
      {"40 bytes repeated", repeated(10, false), {}, 4 + 48 + 4 + 7, 1},  // 33 bytes less than none
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.name);
    const Bytes stream = PackImage(example.plain, example.options);
    EXPECT_EQ(stream.size(), example.size);
    EXPECT_EQ(RecordCount(stream), example.records);
  }
  // A flat row of 100 pixels: the header and two pixels, then one copy of the rest.
  EXPECT_EQ(PackImage(Picture(100, 1, [](int, int) { return Pixel{5, 5, 5}; })).size(), 4u + 16 + 4 + 7);
}

// The fewest bytes a stream can take, each copy counted with the options'
// penalty, and among streams that small the fewest copies, by trying every copy
// the options allow at every position: slow, plain, and independent of the
// packer's search. Gives the stream's real size.
struct Smallest {
  std::size_t bytes = SIZE_MAX;
  std::size_t copies = SIZE_MAX;
};

void Offer(Smallest& best, std::size_t bytes, std::size_t copies) {
  if (bytes < best.bytes || (bytes == best.bytes && copies < best.copies)) best = {bytes, copies};
}

Smallest SmallestByExhaustiveSearch(const Bytes& plain, const PackOptions& options) {
  const std::size_t n = plain.size();
  std::vector<Smallest> cost(1, Smallest{0, 0});  // nothing costs nothing
  cost.resize(n + 1);
  for (std::size_t p = 0; p < n; ++p) {
    Offer(cost[p + 1], cost[p].bytes + 1, cost[p].copies);
    if (p < options.firstCopyAt) continue;
    for (std::size_t d = options.minDistance; d <= p; d += options.distanceStep) {
      if (d % options.distanceStep != 0) continue;
      for (std::size_t len = 1; len <= options.maxLength && p + len <= n && plain[p + len - 1] == plain[p + len - 1 - d]; ++len) {
        if (len >= options.minLength) Offer(cost[p + len], cost[p].bytes + 7 + options.copyPenalty, cost[p].copies + 1);
      }
    }
  }
  return {cost[n].bytes - options.copyPenalty * cost[n].copies + 8, cost[n].copies};
}

// Equal costs are broken in favour of fewer, longer copies, which unpack faster.
TEST(PackImage, MatchesAnExhaustiveSearchOnSmallPictures) {
  std::mt19937 random(99);
  for (int round = 0; round < 150; ++round) {
    const int width = 1 + static_cast<int>(random() % 6);
    const int height = 1 + static_cast<int>(random() % 5);
    const Bytes plain = Picture(width, height, [&random](int, int) { return Pixel{static_cast<std::uint8_t>(random() % 2), 0, 0}; });
    for (const PackOptions& options : {PackOptions{}, AnyCopies}) {
      const Bytes stream = PackImage(plain, options);
      const Smallest smallest = SmallestByExhaustiveSearch(plain, options);
      ASSERT_EQ(stream.size(), smallest.bytes) << "round " << round;
      ASSERT_EQ(RecordCount(stream), smallest.copies) << "round " << round;
    }
  }
}

TEST(PackImage, RefusesWhatIsNotAPlainImageOrTooLarge) {
  EXPECT_THROW(PackImage(Bytes{1, 0, 0, 0, 1, 0, 0, 0}), std::invalid_argument);  // promises a pixel it lacks
  EXPECT_THROW(PackImage(Bytes{1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(PackImage(Picture(241, 320, [](int, int) { return Pixel{}; })), std::invalid_argument);
}

TEST(ValidateStream, NamesTheRuleAStreamBreaks) {
  const Bytes header = MakePlain(2, 2, {0, 0, 0, 255});
  Bytes partial = MakeStream(header, 24, {{12, 12, 4}});
  partial.push_back(0);
  const struct {
    Bytes stream;
    std::size_t capacity;
    const char* says;
  } cases[] = {
      {partial, 64, "rule 1"},
      {MakeStream(header, 24, {{12, 8, 4}, {12, 0, 4}, {20, 4, 4}}), 64, "rule 2"},  // zero-length, at the copy's start
      {MakeStream(header, 24, {{12, 8, 4}, {16, 4, 4}}), 64, "rule 2"},
      {MakeStream(header, 24, {{12, 16, 4}}), 64, "rule 3"},
      {MakeStream(header, 24, {{12, 12, 13}}), 64, "rule 3"},
      {MakeStream(header, 24, {{12, 8, 4}}), 64, "rule 4"},
      {MakeStream(header, 24, {{12, 12, 4}}), 23, "rule 5"},
      {MakeStream(MakePlain(5, 2, {0, 0, 0, 255}), 24, {{12, 12, 4}}), 64, "rule 5"},
      {{1, 0, 0}, 64, "ends before"},
  };
  for (const auto& c : cases) {
    const StreamCheck check = ValidateStream(c.stream, c.capacity);
    EXPECT_NE(check.problem.find(c.says), std::string::npos) << c.says << ": " << check.problem;
  }
  EXPECT_TRUE(ValidateStream(ExampleStream(), UnpackBufferSize));
}

TEST(CheckHabits, FlagsCopiesUnlikeTheStoredStreams) {
  EXPECT_FALSE(CheckHabits(ExampleStream()));  // its first copy starts at 12, 4 bytes back
  EXPECT_TRUE(CheckHabits(ExampleStream(), AnyCopies));
}

}  // namespace
