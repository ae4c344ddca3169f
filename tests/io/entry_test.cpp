#include "io/entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/console.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

class EntryTest : public testing::WorkspaceTest {
 protected:
  // Answers every prompt with its running number 1, 2, 3, ...
  void AnswerInOrder(int count) {
    for (int i = 1; i <= count; ++i) keys().TypeLine(std::to_string(i));
  }
  std::string PromptsAndAnswers(std::initializer_list<const char*> positions) {
    std::string text;
    int answer = 1;
    for (const char* position : positions) {
      text += std::string("Zadaj prvok na pozicii: ") + position + "\n" + std::to_string(answer++) +
              "\n";
    }
    return text;
  }
};

TEST_F(EntryTest, ReadsASquareMatrixRowByRow) {
  N = 2;
  AnswerInOrder(4);
  NACITAJMATICU(M1);
  EXPECT_EQ(Transcript(), PromptsAndAnswers({"1,1", "1,2", "2,1", "2,2"}));
  EXPECT_EQ(M1(1, 2), 2);
  EXPECT_EQ(M1(2, 1), 3);
  EXPECT_EQ(M1(2, 3), 0) << "outside the block";
}

TEST_F(EntryTest, ReadsALinearSystemWithItsRightHandSides) {
  N = 2;
  AnswerInOrder(6);
  NACITAJMATICU2(M1);
  EXPECT_EQ(Transcript(), PromptsAndAnswers({"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}));
  EXPECT_EQ(M1(1, 3), 3);
  EXPECT_EQ(M1(2, 3), 6);
}

TEST_F(EntryTest, WithDimensionZeroOrBelowPromptsNothing) {
  for (std::int32_t dimension : {0, -3}) {
    N = dimension;
    NACITAJMATICU(M2);
    NACITAJMATICU2(M1);
    GENERUJMATICU(M1);
  }
  EXPECT_EQ(Transcript(), "");
  EXPECT_EQ(M1, MATICA{});
}

TEST_F(EntryTest, TypedInfinityAndNanAreStored) {
  N = 1;
  keys().TypeLine("1e400");
  NACITAJMATICU(M1);
  EXPECT_EQ(M1(1, 1), INFINITY);
  keys().TypeLine("nan");
  NACITAJMATICU(M2);
  EXPECT_TRUE(std::isnan(M2(1, 1)));
}

TEST_F(EntryTest, AMalformedElementEndsTheProgram) {
  N = 2;
  keys().TypeLine("1").TypeLine("1,5");
  EXPECT_EQ(ExitStatusOf([] { NACITAJMATICU(M1); }), 217);
}

TEST_F(EntryTest, AGeneratedMatrixFollowsTheSeedInRowOrder) {
  N = 3;
  SetRandomSeed(1000);
  GENERUJMATICU(M2);
  const MATICA first = M2;
  EXPECT_EQ(first(1, 1), 13);
  EXPECT_EQ(first(1, 2), 4);
  EXPECT_EQ(first(1, 3), 2);
  EXPECT_EQ(first(2, 1), 12);
  EXPECT_EQ(first(3, 3), 17);
  SetRandomSeed(1000);
  GENERUJMATICU(M1);
  EXPECT_EQ(M1, first) << "the same generator state gives the same matrix";
}

TEST_F(EntryTest, GeneratedElementsAreIntegersFrom0To19) {
  N = 20;
  SetRandomSeed(12345);
  GENERUJMATICU(M1);
  for (double element : M1.elements) {
    EXPECT_GE(element, 0);
    EXPECT_LE(element, 19);
    EXPECT_EQ(element, std::floor(element));
  }
}

TEST_F(EntryTest, ANewDimensionClearsNothing) {
  N = 3;
  AnswerInOrder(9);
  NACITAJMATICU(M1);
  NMAX = 20;
  keys().TypeLine("2");
  ZADAJROZMER();
  keys().TypeLine("3");
  ZADAJROZMER();
  EXPECT_EQ(M1(3, 3), 9);
}

}  // namespace
}  // namespace matice
