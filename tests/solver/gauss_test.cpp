/*
 * Solves small linear systems and checks the printed reduction, the verdict or solution, and the
 * matrix left behind. Elimination replaces a lower row by the pivot row minus that row times pivot
 * / element, so a zero below a pivot is a refused divisor. A reduction without refusal is followed
 * by back substitution, which also changes the right-hand sides in M1. GAUSS ends with a wait for
 * Enter, so a line must be queued before each call.
 */
#include "solver/gauss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/workspace_test.h"

namespace matice {
namespace {

using Equations = std::vector<std::vector<double>>;

struct SystemCase {
  const char* name;
  Equations system;    // N rows of N+1 values
  std::string output;  // what GAUSS prints before its wait for Enter
  Equations after;     // M1 afterwards; empty: unchanged
  // False where the reduced values carry rounding errors and cannot be compared exactly.
  bool check_after = true;

  friend void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }
};

class GaussTest : public testing::WorkspaceTest, public ::testing::WithParamInterface<SystemCase> {
 protected:
  // Also sets N, so it has to run before GAUSS and ExpectSystem, which depend on it.
  void Load(const Equations& rows) {
    N = static_cast<std::int32_t>(rows.size());
    for (int I = 1; I <= N; ++I) {
      for (int J = 1; J <= N + 1; ++J) M1(I, J) = rows[I - 1][J - 1];
    }
  }
  void ExpectSystem(const Equations& rows) {
    for (int I = 1; I <= N; ++I) {
      for (int J = 1; J <= N + 1; ++J) {
        EXPECT_EQ(M1(I, J), rows[I - 1][J - 1]) << "element " << I << "," << J;
      }
    }
  }
};

TEST_P(GaussTest, ReducesAndSolves) {
  const SystemCase& c = GetParam();
  Load(c.system);
  keys().TypeLine("");
  GAUSS(M1);
  EXPECT_EQ(Transcript(), c.output + "\n") << "then the wait for Enter";
  // The one queued Enter must have been consumed by the wait.
  EXPECT_EQ(keys().pending_events(), 0u);
  if (c.check_after) ExpectSystem(c.after.empty() ? c.system : c.after);
}

// In ThreeByThree the first factor is 2/-3, so the second row starts with 1 - (-1)*(-2/3) = 0.33.
// In ContradictoryEquations it is 1/2, which leaves 2 - 5/2 = -0.5 beside a zero: no solution. A
// zero beside a zero means infinitely many. Each column with a zero below its pivot prints one
// refusal and is skipped, but later columns are still reduced: 5/1 turns the third row into 0, 6 -
// 45 = -39, 7 - 50 = -43.
INSTANTIATE_TEST_SUITE_P(
    , GaussTest,
    ::testing::Values(
        SystemCase{"ThreeByThree",
                   {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}},
                   "  2.00  1.00 -1.00  8.00\n"
                   "  0.00  0.33  0.33  0.67\n"
                   "  0.00  0.00  0.17 -0.17\n"
                   "\n"
                   "x1= 2.00\nx2= 3.00\nx3=-1.00\n",
                   {},
                   false},
        SystemCase{"ZeroBelowTheFirstPivot", {{2, 1, 3}, {0, 1, 1}}, "0 sa neda delit\n", {}},
        SystemCase{"DependentEquations",
                   {{1, 1, 2}, {2, 2, 4}},
                   "  1.00  1.00  2.00\n  0.00  0.00  0.00\n\nNekonecne vela rieseni\n",
                   {{1, 1, 2}, {0, 0, 0}}},
        SystemCase{"ContradictoryEquations",
                   {{1, 1, 2}, {2, 2, 5}},
                   "  1.00  1.00  2.00\n  0.00  0.00 -0.50\n\nNema riesenie\n",
                   {{1, 1, 2}, {0, 0, -0.5}}},
        SystemCase{"OneEquation", {{2, 6}}, "  2.00  6.00\n\nx1= 3.00\n", {}},
        SystemCase{"OneZeroEquation", {{0, 0}}, "  0.00  0.00\n\nNekonecne vela rieseni\n", {}},
        SystemCase{"OneImpossibleEquation", {{0, 5}}, "  0.00  5.00\n\nNema riesenie\n", {}},
        SystemCase{"NegativeZeroSolution", {{-1, 0}}, " -1.00  0.00\n\nx1=-0.00\n", {}},
        SystemCase{"ZerosBelowBothPivots",
                   {{1, 2, 3, 4}, {0, 5, 6, 7}, {8, 0, 9, 10}},
                   "0 sa neda delit\n0 sa neda delit\n",
                   {}},
        SystemCase{"ZeroBelowOnlyTheFirstPivot",
                   {{1, 2, 3, 4}, {0, 5, 6, 7}, {8, 1, 9, 10}},
                   "0 sa neda delit\n",
                   {{1, 2, 3, 4}, {0, 5, 6, 7}, {8, 0, -39, -43}}},
        // The first pivot is zero, so the second row becomes a copy of the first
        // and back substitution would divide by that zero pivot.
        SystemCase{"ZeroPivotAboveTheLast",
                   {{0, 1, 2}, {1, 0, 3}},
                   "  0.00  1.00  2.00\n  0.00  1.00  2.00\n\n0 sa neda delit\n",
                   {{0, 1, 2}, {0, 1, 2}}}),
    [](const auto& info) { return info.param.name; });

// Reuses Load from the parameterised fixture; these tests have no parameter and must not call
// GetParam.
class GaussEdgeTest : public GaussTest {};

TEST_F(GaussEdgeTest, LeavesTheReducedRightHandSides) {
  Load({{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}});
  keys().TypeLine("");
  GAUSS(M1);
  EXPECT_EQ(M1(3, 1), 0);
  EXPECT_EQ(M1(3, 2), 0);
  EXPECT_EQ(M1(1, 1), 2) << "the pivot row never changes";
  // With x2 = 3 and x3 = -1 the first right-hand side ends as 4. The thirds in the reduction are
  // rounded, hence the tolerance.
  EXPECT_NEAR(M1(1, 4), 8 - 3 + (-1), 1e-12) << "8 - 1*x2 - (-1)*x3";
}

TEST_F(GaussEdgeTest, SecondCallStopsAtEveryColumn) {
  Load({{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}});
  // One Enter for each of the two calls.
  keys().TypeLine("").TypeLine("");
  GAUSS(M1);
  const MATICA reduced = M1;
  const std::size_t before = Transcript().size();
  GAUSS(M1);
  // The zeros produced by the first call are now the divisors, so both columns are refused and
  // neither a system nor a solution is printed.
  EXPECT_EQ(Transcript().substr(before), "0 sa neda delit\n0 sa neda delit\n\n");
  EXPECT_EQ(M1, reduced);
}

TEST_F(GaussEdgeTest, DimensionZeroShowsTheEmptyDisplayAndWaits) {
  keys().TypeLine("");
  GAUSS(M1);
  // One line end comes from the empty display and one from Enter.
  EXPECT_EQ(Transcript(), "\n\n");
  EXPECT_EQ(keys().pending_events(), 0u);
}

TEST_F(GaussEdgeTest, NanAndInfinityFlowThrough) {
  Load({{NAN, 1, 2}, {1, INFINITY, 3}});
  keys().TypeLine("");
  GAUSS(M1);
  // The factor NaN / 1 spoils the rest of the second row, yet its first element shows 0.00, so the
  // eliminated element is set to zero rather than computed.
  EXPECT_EQ(Transcript(), "   Nan  1.00  2.00\n  0.00   Nan   Nan\n\nx1=  Nan\nx2=  Nan\n\n");
}

}  // namespace
}  // namespace matice
