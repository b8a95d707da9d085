// The draw generator: the target runtime's recurrence, and the feed tests use.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/common/draw_feed.h"
#include "platform/common/fixed_seed.h"
#include "platform/platform.h"

namespace {

class Draws : public ::testing::Test {
 protected:
  void SetUp() override { crt::ResetDraws(); }
};

std::vector<int> Take(int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(crt::rand());
  return draws;
}

TEST_F(Draws, FollowTheTargetRuntimesRecurrence) {
  // The published first draws of that runtime after srand(1).
  crt::srand(1);
  EXPECT_EQ(Take(10), (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
  // The state is the full 32 bits of the seed, and it wraps modulo 2^32.
  crt::srand(0xFFFFFFFFu);
  EXPECT_EQ(Take(3), (std::vector<int>{35, 29739, 3374}));
}

// A seed chosen on the command line stands for whatever the program seeds
// with (the tick count), until it is lifted.
TEST_F(Draws, AFixedSeedTakesThePlaceOfSrandsArgument) {
  crt::srand(1);
  const std::vector<int> fromOne = Take(5);
  crt::FixSeed(1);
  crt::srand(123456789u);
  const std::vector<int> fixed = Take(5);
  crt::FixSeed(std::nullopt);
  crt::srand(123456789u);
  const std::vector<int> lifted = Take(5);
  crt::srand(1);
  EXPECT_EQ(fixed, fromOne);
  EXPECT_NE(lifted, fromOne);
  EXPECT_EQ(Take(5), fromOne);
}

TEST_F(Draws, StayWithin0To32767) {
  crt::srand(987654321u);
  int lowest = crt::DrawMax, highest = 0;
  for (const int draw : Take(200000)) {
    lowest = std::min(lowest, draw);
    highest = std::max(highest, draw);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, crt::DrawMax);
}

TEST_F(Draws, FedDrawsComeFirstAndLeaveTheGeneratorWhereItWas) {
  crt::srand(5);
  const std::vector<int> plain = Take(3);

  crt::ResetDraws();
  crt::srand(5);
  crt::FeedDraws({32767, 0});
  crt::FeedDraws(std::vector<int>{21845});
  EXPECT_EQ(crt::FedDrawsLeft(), 3u);
  EXPECT_EQ(Take(6), (std::vector<int>{32767, 0, 21845, plain[0], plain[1], plain[2]}));
  EXPECT_EQ(crt::FedDrawsLeft(), 0u);
  EXPECT_EQ(crt::DrawsTaken(), 6u);

  crt::FeedDraws({1, 2});
  crt::ResetDraws();
  EXPECT_EQ(crt::FedDrawsLeft(), 0u);
  EXPECT_EQ(crt::DrawsTaken(), 0u);
}

}  // namespace
