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

TEST(MaticaTest, IsStoredRowByRow) {
  MATICA M;
  M(1, 2) = 12;
  M(2, 1) = 21;
  M(20, 20) = 400;
  EXPECT_EQ(M.elements[1], 12);
  EXPECT_EQ(M.elements[20], 21);
  EXPECT_EQ(M.elements[399], 400);
}

TEST(MaticaTest, CopiesAreIndependent) {
  MATICA original;
  MATICA copy = original;
  copy(3, 3) = 1;
  EXPECT_EQ(original(3, 3), 0);
}

#ifndef NDEBUG
TEST(MaticaDeathTest, AnIndexOutsideTheStorageIsCaught) {
  MATICA M;
  EXPECT_DEATH(M(0, 1) = 1, "");
  EXPECT_DEATH(M(1, 21) = 1, "");
  EXPECT_DEATH(M(21, 1) = 1, "");
}
#endif

TEST(KeepLow32Test, KeepsTheLow32Bits) {
  EXPECT_EQ(KeepLow32(4294967297), 1);
  EXPECT_EQ(KeepLow32(4294967298), 2);
  EXPECT_EQ(KeepLow32(-1), -1);
  EXPECT_EQ(KeepLow32(0xFFFFFFFF), -1);
  EXPECT_EQ(KeepLow32(INT64_MAX), -1);
  EXPECT_EQ(KeepLow32(2147483648), INT32_MIN);
}

}  // namespace
}  // namespace matice
