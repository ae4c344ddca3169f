/*
 * Runs the scalar operation dialogue with typed answers and compares the whole conversation, then
 * checks that the matrix itself is unchanged. The dialogue asks for an operation, asks for a
 * coefficient if the operation is 1 to 4, shows a changed copy, waits for Enter and redraws the
 * stored matrices. Input must be queued in that order before the call. The edge tests cover signed
 * zeros, dimension zero and overflow.
 */
#include <gtest/gtest.h>

#include <string>

#include "operations/operations.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

const std::string kQuestion =
    "Aky typ operacie chces uskutocnit:\n1) Sucet\n2) Rozdiel\n3) Sucin\n4) Podiel\n";
// The stored M1 (1 2)(3 4) and an empty M2 of the same dimension, after the wait for Enter.
const std::string kStoredMatrices = "  1.00  2.00\n  3.00  4.00\n\n  0.00  0.00\n  0.00  0.00\n\n";

// One conversation; the optional parts are left empty where the dialogue skips them.
struct ScalarCase {
  const char* name;
  std::string operation;
  std::string coefficient;  // empty: no coefficient is asked for
  std::string message;      // empty: none
  std::string rows;         // the changed copy

  friend void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }
};

class ScalarDialogueTest : public testing::WorkspaceTest,
                           public ::testing::WithParamInterface<ScalarCase> {
 protected:
  void SetUp() override {
    N = 2;
    // M2 is left at zero, which is what the second half of the final redraw shows.
    Fill(M1, {{1, 2}, {3, 4}});
  }
};

TEST_P(ScalarDialogueTest, ShowsACopy) {
  const ScalarCase& c = GetParam();
  keys().TypeLine(c.operation);
  // A coefficient queued for an unknown operation would be taken by the wait for Enter and spoil
  // the transcript.
  if (!c.coefficient.empty()) keys().TypeLine(c.coefficient);
  // Answers the wait between the changed copy and the redraw.
  keys().TypeLine("");
  // A full copy, so the later comparison covers elements outside the 2 by 2 block as well.
  const MATICA stored = M1;
  OPERACIESMATICOU(M1);
  std::string expected = kQuestion + c.operation + "\n";
  if (!c.coefficient.empty()) expected += "Napis koeficient\n" + c.coefficient + "\n";
  if (!c.message.empty()) expected += c.message + "\n";
  // The single line end after the rows is the Enter of the wait.
  expected += c.rows + "\n" + kStoredMatrices;
  EXPECT_EQ(Transcript(), expected);
  EXPECT_EQ(M1, stored);
}

// 4294967297 is 2^32 + 1, so the coefficient becomes 1 and the message also says 1. Operations 0
// and 5 ask for no coefficient and show the matrix unchanged. Division by zero does ask for one,
// then replaces the usual message with the refusal.
INSTANTIATE_TEST_SUITE_P(
    , ScalarDialogueTest,
    ::testing::Values(ScalarCase{"Sum", "1", "2", "Povodne hodnoty boli zvysene o 2",
                                 "  3.00  4.00\n  5.00  6.00\n"},
                      ScalarCase{"Difference", "2", "2", "Povodne hodnoty boli znizene o 2",
                                 " -1.00  0.00\n  1.00  2.00\n"},
                      ScalarCase{"Product", "3", "2", "Povodne hodnoty boli vynasobene cislom 2",
                                 "  2.00  4.00\n  6.00  8.00\n"},
                      ScalarCase{"Quotient", "4", "2", "Povodne hodnoty boli vydelene cislom 2",
                                 "  0.50  1.00\n  1.50  2.00\n"},
                      ScalarCase{"NegativeCoefficient", "1", "-3",
                                 "Povodne hodnoty boli zvysene o -3",
                                 " -2.00 -1.00\n  0.00  1.00\n"},
                      ScalarCase{"CoefficientLow32Bits", "3", "4294967297",
                                 "Povodne hodnoty boli vynasobene cislom 1",
                                 "  1.00  2.00\n  3.00  4.00\n"},
                      ScalarCase{"OtherOperation", "5", "", "", "  1.00  2.00\n  3.00  4.00\n"},
                      ScalarCase{"OperationZero", "0", "", "", "  1.00  2.00\n  3.00  4.00\n"},
                      ScalarCase{"DivisionByZeroIsRefused", "4", "0", "0 sa neda delit",
                                 "  1.00  2.00\n  3.00  4.00\n"}),
    [](const auto& info) { return info.param.name; });

class ScalarEdgeTest : public testing::WorkspaceTest {};

// In IEEE arithmetic 0 * -1 is -0, and the display keeps that sign.
TEST_F(ScalarEdgeTest, ZeroTimesMinusOneIsNegativeZero) {
  N = 1;
  keys().TypeLine("3").TypeLine("-1").TypeLine("");
  OPERACIESMATICOU(M1);
  EXPECT_NE(Transcript().find("vynasobene cislom -1\n -0.00\n\n"), std::string::npos)
      << Transcript();
}

TEST_F(ScalarEdgeTest, ZeroDividedByMinusTwoIsNegativeZero) {
  N = 1;
  keys().TypeLine("4").TypeLine("-2").TypeLine("");
  OPERACIESMATICOU(M1);
  EXPECT_NE(Transcript().find("vydelene cislom -2\n -0.00\n\n"), std::string::npos);
}

TEST_F(ScalarEdgeTest, DimensionZeroStillAsksForTheCoefficient) {
  // N is not set here. Of the last three line ends one is the Enter and two are the empty displays
  // of M1 and M2.
  keys().TypeLine("1").TypeLine("7").TypeLine("");
  OPERACIESMATICOU(M1);
  EXPECT_EQ(Transcript(),
            kQuestion + "1\nNapis koeficient\n7\nPovodne hodnoty boli zvysene o 7\n\n\n\n");
}

TEST_F(ScalarEdgeTest, OverflowShowsInfinity) {
  N = 1;
  // 1e308 * 10 exceeds the largest double, about 1.8e308, and becomes infinity without stopping
  // the program.
  M1(1, 1) = 1e308;
  keys().TypeLine("3").TypeLine("10").TypeLine("");
  OPERACIESMATICOU(M1);
  EXPECT_NE(Transcript().find("cislom 10\n  +Inf\n"), std::string::npos);
}

}  // namespace
}  // namespace matice
