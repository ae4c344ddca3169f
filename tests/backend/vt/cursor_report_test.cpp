/*
 * Checks that a terminal's cursor position answer is found among other input bytes, and that
 * incomplete, out of range or different sequences are refused. Each row of the table runs as a
 * test of its own.
 */
#include "backend/vt/cursor_report.h"

#include <gtest/gtest.h>

#include <string>

namespace matice::vt {
namespace {

// The bytes from `begin` up to but not including `end` are the answer; in AfterTypedKeys two
// letters precede six bytes, giving 2 and 8. Rows with `found` false leave the last three fields
// unchecked.
struct Row {
  std::string name;
  std::string input;
  bool found;
  Position position;
  std::size_t begin;
  std::size_t end;
};

// Test names in the listing, rather than the bytes of the row.
void PrintTo(const Row& c, std::ostream* os) {
  *os << c.name;
}

class CursorReportTest : public testing::TestWithParam<Row> {};

TEST_P(CursorReportTest, FindsTheAnswer) {
  const Row& row = GetParam();
  const std::optional<CursorReport> report = FindCursorReport(row.input);
  ASSERT_EQ(report.has_value(), row.found);
  if (!report) return;
  EXPECT_EQ(report->position, row.position);
  EXPECT_EQ(report->begin, row.begin);
  EXPECT_EQ(report->end, row.end);
}

// The answer gives the row first, while Position takes the column first: 5;1 is expected as {1,
// 5}.
INSTANTIATE_TEST_SUITE_P(
    , CursorReportTest,
    testing::Values(Row{"Alone", "\x1b[5;1R", true, {1, 5}, 0, 6},
                    Row{"LargeNumbers", "\x1b[25;80R", true, {80, 25}, 0, 8},
                    Row{"AfterTypedKeys", "ab\x1b[3;7R", true, {7, 3}, 2, 8},
                    Row{"BeforeTypedKeys", "\x1b[3;7Rxy", true, {7, 3}, 0, 6},
                    Row{"AfterAKeySequence", "\x1b[A\x1b[2;2R", true, {2, 2}, 3, 9},
                    Row{"CutOff", "\x1b[3;", false, {}, 0, 0},
                    Row{"NoColumn", "\x1b[3R", false, {}, 0, 0},
                    Row{"ZeroRow", "\x1b[0;1R", false, {}, 0, 0},
                    Row{"HugeRow", "\x1b[12345;1R", false, {}, 0, 0},
                    Row{"ColumnCutOff", "\x1b[3;7", false, {}, 0, 0},
                    Row{"KeysOnly", "hello", false, {}, 0, 0},
                    Row{"OtherFinal", "\x1b[3;7H", false, {}, 0, 0}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt
