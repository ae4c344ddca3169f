/*
 * Checks which elements of the shared matrices M1, M2 and M3 VYNULUJMATICU sets to zero, depending
 * on the dimension N. In builds with assertions it also checks that a bad matrix index ends the
 * process.
 */
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include "support/workspace_test.h"

namespace matice {
namespace {

using testing::WorkspaceTest;

class VynulujTest : public WorkspaceTest {
 protected:
  // All three matrices get a 3 x 3 block of non-zero values, and M1 a
  // right-hand side in column 4.
  void FillThreeByThree() {
    for (int I = 1; I <= 4; ++I) {
      for (int J = 1; J <= 4; ++J) {
        // The value encodes the position and is never 0: element 2,3 holds 23 in M1, -23 in M2 and
        // 11.5 in M3.
        M1(I, J) = 10 * I + J;
        M2(I, J) = -(10 * I + J);
        M3(I, J) = 0.5 * (10 * I + J);
      }
    }
  }
};

TEST_F(VynulujTest, WithDimensionZeroChangesNothing) {
  FillThreeByThree();
  const MATICA before1 = M1, before2 = M2, before3 = M3;
  VYNULUJMATICU();
  EXPECT_EQ(M1, before1);
  EXPECT_EQ(M2, before2);
  EXPECT_EQ(M3, before3);
}

TEST_F(VynulujTest, ClearsOnlyTheBlockOfTheDimension) {
  FillThreeByThree();
  N = 2;
  VYNULUJMATICU();
  for (const MATICA* M : {&M1, &M2, &M3}) {
    for (int I = 1; I <= 3; ++I) {
      for (int J = 1; J <= 3; ++J) {
        const bool inside = I <= 2 && J <= 2;
        // Tests both directions: with N = 2, element 2,2 must be zero and element 2,3 must not.
        EXPECT_EQ((*M)(I, J) == 0.0, inside) << "element " << I << "," << J;
      }
    }
  }
}

TEST_F(VynulujTest, KeepsTheRightHandSideOfALinearSystem) {
  FillThreeByThree();
  N = 3;
  VYNULUJMATICU();
  for (int I = 1; I <= 3; ++I) EXPECT_EQ(M1(I, 4), 10 * I + 4);
}

#ifndef NDEBUG
// Valid indices run from 1 to 20, so 0 and 21 are the nearest bad ones.
TEST(MaticaDeathTest, AnIndexOutsideTheStorageIsCaught) {
  MATICA M;
  EXPECT_DEATH(M(0, 1) = 1, "");
  EXPECT_DEATH(M(1, 21) = 1, "");
  EXPECT_DEATH(M(21, 1) = 1, "");
}
#endif

}  // namespace
}  // namespace matice
