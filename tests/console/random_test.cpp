/*
 * Pins the numbers a seeded RandomSource yields, so a change to the generator or to its scaling
 * shows up as a different sequence. Limits of zero or less must give 0.
 */
#include "console/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace matice {
namespace {

std::vector<int> Draws(RandomSource& source, int count, int limit = 20) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(source.Next(limit));
  return draws;
}

TEST(RandomTest, Seed1000GivesTheKnownSequence) {
  RandomSource source;
  source.Seed(1000);
  EXPECT_EQ(Draws(source, 10), (std::vector<int>{13, 4, 2, 12, 19, 0, 9, 7, 17, 16}));
}

TEST(RandomTest, ReseedingStartsTheSequenceAgain) {
  RandomSource source;
  source.Seed(1000);
  // Moves the source on three draws. Without a full restart by Seed, the next draw would be 12 and
  // not 13.
  Draws(source, 3);
  source.Seed(1000);
  EXPECT_EQ(Draws(source, 3), (std::vector<int>{13, 4, 2}));
}

TEST(RandomTest, StaysBelowTheLimit) {
  RandomSource source;
  source.Seed(7);
  for (int draw : Draws(source, 1000, 3)) {
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 3);
  }
}

TEST(RandomTest, NonPositiveLimitGivesZero) {
  RandomSource source;
  EXPECT_EQ(Draws(source, 2, 0), (std::vector<int>{0, 0}));
  EXPECT_EQ(Draws(source, 1, -5), (std::vector<int>{0}));
}

}  // namespace
}  // namespace matice
