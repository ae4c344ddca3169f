/*
 * Tests the sum and the product of two matrices, called through one function pointer type. That
 * type takes the operands by value and the result by reference, which the test with a shared
 * operand and result relies on. The table test also checks that the operands and a marker outside
 * the block keep their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "operations/operations.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

using Rows = std::vector<std::vector<double>>;
using TwoMatrixOperation = void (*)(MATICA, MATICA, MATICA&);

struct TwoMatrixCase {
  const char* name;
  // Sum or product, as a plain function with the signature above.
  TwoMatrixOperation operation;
  Rows first;
  Rows second;
  Rows result;

  friend void PrintTo(const TwoMatrixCase& c, std::ostream* os) { *os << c.name; }
};

// Shifts the vector indices from 0 to the 1-based indices of MATICA. It writes just the given
// elements and does not set N.
void Load(MATICA& M, const Rows& rows) {
  for (int I = 0; I < std::ssize(rows); ++I) {
    for (int J = 0; J < std::ssize(rows[I]); ++J) M(I + 1, J + 1) = rows[I][J];
  }
}

class TwoMatrixTest : public testing::WorkspaceTest,
                      public ::testing::WithParamInterface<TwoMatrixCase> {};

TEST_P(TwoMatrixTest, FormsM3) {
  const TwoMatrixCase& c = GetParam();
  // The row count of the first operand sets the dimension, so all tables of a case must be square
  // and of the same size.
  N = static_cast<std::int32_t>(c.first.size());
  Load(M1, c.first);
  Load(M2, c.second);
  // The operation may write rows 1 to N; this marker sits in the next row.
  M3(N + 1, 1) = 42;  // outside the block
  const MATICA first = M1, second = M2;
  c.operation(M1, M2, M3);
  for (int I = 1; I <= N; ++I) {
    for (int J = 1; J <= N; ++J) EXPECT_EQ(M3(I, J), c.result[I - 1][J - 1]) << I << "," << J;
  }
  EXPECT_EQ(M3(N + 1, 1), 42);
  EXPECT_EQ(M1, first);
  EXPECT_EQ(M2, second);
}

const Rows kFirst = {{1, 2}, {3, 4}};
const Rows kSecond = {{5, 6}, {7, 8}};
const Rows kIdentity = {{1, 0}, {0, 1}};

// The first product has 1*5 + 2*7 = 19 at the top left, while the swapped operands give 5*1 + 6*3
// = 23, so a mixed-up order is noticed. 1e308 + 1e308 is beyond the range of double and gives
// infinity.
INSTANTIATE_TEST_SUITE_P(
    , TwoMatrixTest,
    ::testing::Values(
        TwoMatrixCase{"Sum", SUCETDVOCHMATIC, kFirst, kSecond, {{6, 8}, {10, 12}}},
        TwoMatrixCase{"Product", SUCINDVOCHMATIC, kFirst, kSecond, {{19, 22}, {43, 50}}},
        TwoMatrixCase{"ProductTheOtherWay", SUCINDVOCHMATIC, kSecond, kFirst, {{23, 34}, {31, 46}}},
        TwoMatrixCase{"ProductWithIdentity", SUCINDVOCHMATIC, kFirst, kIdentity, kFirst},
        // Each product is rounded before it is added: 1e16 + 1 is lost, then -1e16 cancels.
        TwoMatrixCase{"ProductAddsInOrder",
                      SUCINDVOCHMATIC,
                      {{1e16, 1, -1e16}, {0, 0, 0}, {0, 0, 0}},
                      {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        TwoMatrixCase{
            "SumOverflowsToInfinity", SUCETDVOCHMATIC, {{1e308}}, {{1e308}}, {{INFINITY}}}),
    [](const auto& info) { return info.param.name; });

class TwoMatrixEdgeTest : public testing::WorkspaceTest {};

// N stays zero, so neither operation has an element to write and M3 keeps its 3.
TEST_F(TwoMatrixEdgeTest, DimensionZeroChangesNothing) {
  M1(1, 1) = 1;
  M2(1, 1) = 2;
  M3(1, 1) = 3;
  SUCETDVOCHMATIC(M1, M2, M3);
  SUCINDVOCHMATIC(M1, M2, M3);
  EXPECT_EQ(M3(1, 1), 3);
}

TEST_F(TwoMatrixEdgeTest, TheResultMayBeAnOperand) {
  N = 2;
  Load(M1, kFirst);
  Load(M2, kSecond);
  // Were M1 read while it is being overwritten, the last element would use the new 43 instead of
  // 3: 43*6 + 4*8 = 290 and not 3*6 + 4*8 = 50.
  SUCINDVOCHMATIC(M1, M2, M1);
  EXPECT_EQ(M1(1, 1), 19);
  EXPECT_EQ(M1(2, 2), 50);
}

TEST_F(TwoMatrixEdgeTest, NanFlowsThrough) {
  N = 1;
  M1(1, 1) = NAN;
  M2(1, 1) = 1;
  SUCINDVOCHMATIC(M1, M2, M3);
  EXPECT_TRUE(std::isnan(M3(1, 1)));
}

}  // namespace
}  // namespace matice
