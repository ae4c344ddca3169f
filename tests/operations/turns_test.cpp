/*
 * Applies transposition and both quarter turns, alone and in sequence, and checks that they stay
 * inside the leading N by N block. The fixture surrounds that block with marker values, which must
 * survive along with the right-hand sides. A second fixture covers dimensions for which there is
 * nothing to move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/operations.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

using Rows3 = std::vector<std::vector<double>>;
using Transform = void (*)(MATICA&);

struct TurnCase {
  const char* name;
  // Applied from left to right, each to the result of the one before.
  std::vector<Transform> steps;
  Rows3 rows;

  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

const Rows3 kOneToNine = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

class TurnTest : public testing::WorkspaceTest, public ::testing::WithParamInterface<TurnCase> {
 protected:
  void SetUp() override {
    N = 3;
    for (int I = 1; I <= 3; ++I) {
      // MATICA counts rows and columns from 1, the vectors from 0.
      for (int J = 1; J <= 3; ++J) M1(I, J) = kOneToNine[I - 1][J - 1];
      M1(I, 4) = 100 + I;  // a right-hand side, which no turn moves
    }
    // A marker in the row below the block; a loop that runs one row too far would move it.
    M1(4, 1) = -1;  // outside the block
  }
};

TEST_P(TurnTest, TurnsOnlyTheSquareBlock) {
  for (Transform step : GetParam().steps) step(M1);
  for (int I = 1; I <= 3; ++I) {
    for (int J = 1; J <= 3; ++J) EXPECT_EQ(M1(I, J), GetParam().rows[I - 1][J - 1]);
    EXPECT_EQ(M1(I, 4), 100 + I);
  }
  EXPECT_EQ(M1(4, 1), -1);
}

// A clockwise turn reads the first column from bottom to top as the new first row: 7 4 1. The
// other direction reads the last column from top to bottom: 3 6 9. Sequences that add up to a full
// turn, or undo each other, must give back the start exactly, since elements are moved and not
// computed.
INSTANTIATE_TEST_SUITE_P(
    , TurnTest,
    ::testing::Values(
        TurnCase{"Transpose", {TRANSPONACIA}, {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}},
        TurnCase{"Clockwise", {OTOCENIESMERHOD}, {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}}},
        TurnCase{"CounterClockwise", {OTOCPROTIHOD}, {{3, 6, 9}, {2, 5, 8}, {1, 4, 7}}},
        TurnCase{
            "TwoClockwise", {OTOCENIESMERHOD, OTOCENIESMERHOD}, {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}}},
        TurnCase{"FourClockwiseRestore",
                 {OTOCENIESMERHOD, OTOCENIESMERHOD, OTOCENIESMERHOD, OTOCENIESMERHOD},
                 kOneToNine},
        TurnCase{"OneEachWayRestore", {OTOCENIESMERHOD, OTOCPROTIHOD}, kOneToNine},
        TurnCase{"TwoTransposesRestore", {TRANSPONACIA, TRANSPONACIA}, kOneToNine}),
    [](const auto& info) { return info.param.name; });

class SmallTurnTest : public testing::WorkspaceTest,
                      public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(SmallTurnTest, DimensionOneOrBelowChangesNothing) {
  N = GetParam();
  M1(1, 1) = 5;
  // Unequal neighbours would reveal a swap even though they lie outside a block of dimension 1.
  M1(1, 2) = 6;
  M1(2, 1) = 7;
  const MATICA before = M1;
  // The steps share one matrix, so each is checked before the next could undo its effect.
  for (Transform step : {TRANSPONACIA, OTOCENIESMERHOD, OTOCPROTIHOD}) {
    step(M1);
    EXPECT_EQ(M1, before);
  }
}

INSTANTIATE_TEST_SUITE_P(, SmallTurnTest, ::testing::Values(1, 0, -2), [](const auto& info) {
  const std::int32_t n = info.param;
  // GoogleTest allows no minus sign in a test name, so -2 is written as Minus2.
  return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
});

}  // namespace
}  // namespace matice
