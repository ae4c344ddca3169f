#include "io/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/workspace_test.h"

namespace matice {
namespace {

class DisplayTest : public testing::WorkspaceTest {};

TEST_F(DisplayTest, DimensionZeroPrintsOnlyTheEmptyLine) {
  VYPISMATICU(M1);
  VYPISGAUSSMATICU(M1);
  EXPECT_EQ(keys().transcript(), "\r\n\r\n");
}

TEST_F(DisplayTest, DimensionOnePrintsOneFieldOrTwo) {
  N = 1;
  M1(1, 1) = 1;
  M1(1, 2) = -2;
  VYPISMATICU(M1);
  VYPISGAUSSMATICU(M1);
  EXPECT_EQ(Transcript(), "  1.00\n\n  1.00 -2.00\n\n");
}

TEST_F(DisplayTest, FieldsOfSixWithNothingBetween) {
  N = 3;
  Fill(M1, {{1, 2.5, -3}});
  VYPISMATICU(M1);
  EXPECT_EQ(Rows().at(0), "  1.00  2.50 -3.00");
  EXPECT_EQ(Rows().at(0).size(), 18u);
}

TEST_F(DisplayTest, WideValuesTouchOrPushTheirNeighbours) {
  N = 3;
  Fill(M1, {{123.45, -12.34, 1234.5}});
  VYPISMATICU(M1);
  EXPECT_EQ(Rows().at(0), "123.45-12.341234.50");
}

TEST_F(DisplayTest, SpecialValuesShowAsTheirWords) {
  N = 3;
  Fill(M1, {{HUGE_VAL, -HUGE_VAL, NAN}});
  VYPISMATICU(M1);
  EXPECT_EQ(Rows().at(0), "  +Inf  -Inf   Nan");
}

TEST_F(DisplayTest, ATwentyByTwentyMatrixPrintsLinesOf120) {
  N = 20;
  VYPISMATICU(M1);
  const std::string text = Transcript();
  const std::string row = [] {
    std::string fields;
    for (int J = 1; J <= 20; ++J) fields += "  0.00";
    return fields;
  }();
  std::string expected;
  for (int I = 1; I <= 20; ++I) expected += row + "\n";
  EXPECT_EQ(text, expected + "\n");
}

}  // namespace
}  // namespace matice
