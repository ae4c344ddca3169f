#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/entry.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

struct DimensionCase {
  const char* name;
  std::int32_t limit;
  std::vector<std::string> answers;
  std::int32_t dimension;

  friend void PrintTo(const DimensionCase& c, std::ostream* os) { *os << c.name; }
};

class DimensionTest : public testing::WorkspaceTest,
                      public ::testing::WithParamInterface<DimensionCase> {};

TEST_P(DimensionTest, KeepsWhatFits) {
  const DimensionCase& c = GetParam();
  NMAX = c.limit;
  N = 7;
  for (const std::string& answer : c.answers) keys().TypeLine(answer);
  ZADAJROZMER();
  EXPECT_EQ(N, c.dimension);
  const std::string refusal = "Rozmer musi byt od 1 do " + std::to_string(c.limit) + "\n";
  std::string expected = "Zadaj rozmer matice\n";
  for (std::size_t i = 0; i + 1 < c.answers.size(); ++i) {
    expected += c.answers[i] + "\n" + refusal + "Zadaj rozmer matice\n";
  }
  expected += c.answers.back() + "\n";
  EXPECT_EQ(Transcript(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    , DimensionTest,
    ::testing::Values(DimensionCase{"TwentyWithTwoMatrices", 20, {"20"}, 20},
                      DimensionCase{"NineteenWithOneMatrix", 19, {"19"}, 19},
                      DimensionCase{"One", 20, {"1"}, 1},
                      DimensionCase{"HexadecimalAnswer", 20, {"$a"}, 10},
                      DimensionCase{"Low32BitsFirst", 20, {"4294967298"}, 2},
                      DimensionCase{"ZeroMinusOneAnd21Refused", 20, {"0", "-1", "21", "3"}, 3},
                      DimensionCase{"TwentyRefusedWithOneMatrix", 19, {"20", "5"}, 5},
                      DimensionCase{
                          "ExtremesRefused",
                          20,
                          {"-2147483648", "$FFFFFFFF", "9223372036854775807", "4294967297"},
                          1}),
    [](const auto& info) { return info.param.name; });

class DimensionFailureTest : public testing::WorkspaceTest {};

TEST_F(DimensionFailureTest, AMalformedAnswerEndsTheProgram) {
  N = 4;
  keys().TypeLine("99999999999999999999");
  EXPECT_EQ(ExitStatusOf([] { ZADAJROZMER(); }), 217);
  EXPECT_EQ(N, 4);
}

}  // namespace
}  // namespace matice
