// The scroll chosen for a table of rows as the terminal shows them and as
// the model has them, with the estimates the renderer measures for them.
#include "backend/vt/row_shifts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace matice::vt {
namespace {

// Each letter a row of `width` cells of it, '.' a blank row, '?' a row the
// program has not written.
std::vector<Cell> RowsOf(std::string_view letters, int width) {
  std::vector<Cell> cells;
  for (const char letter : letters) {
    // Cell{} is a cell the program never wrote, while '.' is a written space. The two must stay
    // distinct, since the cases expect unwritten rows to be left where they are.
    const Cell cell = letter == '?'   ? Cell{}
                      : letter == '.' ? Cell{' ', true}
                                      : Cell{static_cast<std::uint8_t>(letter), true};
    cells.insert(cells.end(), static_cast<std::size_t>(width), cell);
  }
  return cells;
}

// Points into `cells` without copying, so that vector must outlive the result and not grow
// meanwhile. Four rows of width 10 start at offsets 0, 10, 20 and 30.
std::vector<const Cell*> RowStarts(const std::vector<Cell>& cells, int width) {
  std::vector<const Cell*> starts;
  for (std::size_t at = 0; at < cells.size(); at += static_cast<std::size_t>(width)) {
    starts.push_back(cells.data() + at);
  }
  return starts;
}

struct ShiftCase {
  std::string name;
  std::string shown;
  // As long as `shown`, because the test measures both tables row by row with one index.
  std::string wanted;
  // The first row is counted from 1, and positive rows move up. From abcdef to abdefx, d goes from
  // row 4 to row 3, which gives {3, 1}; {1, -2} moves everything down by two. nullopt means no
  // scroll.
  std::optional<ShiftChoice> expected;
  // Decides how much a redraw costs: the same move by one row pays off at 10 columns but not at 4.
  int width = 10;
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
  *os << c.name;
}

class RowShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(RowShiftTest, ChoosesThisShift) {
  const ShiftCase& c = GetParam();
  const std::vector<Cell> shown = RowsOf(c.shown, c.width);
  const std::vector<Cell> wanted = RowsOf(c.wanted, c.width);
  const std::vector<const Cell*> shown_rows = RowStarts(shown, c.width);
  const std::vector<const Cell*> wanted_rows = RowStarts(wanted, c.width);
  std::vector<RowCost> costs;
  for (std::size_t row = 0; row < wanted_rows.size(); ++row) {
    RowCost cost = MeasureFresh(wanted_rows[row], c.width);
    // Needs `cost.last`, so MeasureFresh has to run first.
    cost.redraw = MeasureRedraw(wanted_rows[row], shown_rows[row], c.width, cost.last);
    costs.push_back(cost);
  }
  const std::optional<ShiftChoice> choice = ChooseShift({c.width, wanted_rows, shown_rows, costs});
  // Stops the test on a mismatch, so that `c.expected` holds a value wherever it is dereferenced
  // below.
  ASSERT_EQ(choice.has_value(), c.expected.has_value());
  if (choice) {
    EXPECT_EQ(choice->first_row, c.expected->first_row);
    EXPECT_EQ(choice->rows, c.expected->rows);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , RowShiftTest,
    ::testing::Values(ShiftCase{"NothingChanged", "abcd", "abcd", std::nullopt},
                      ShiftCase{"NothingFoundElsewhere", "abcd", "wxyz", std::nullopt},
                      ShiftCase{"AllUpByOne", "abcd", "bcdx", ShiftChoice{1, 1}},
                      ShiftCase{"AllDownByTwo", "abcdef", "xyabcd", ShiftChoice{1, -2}},
                      ShiftCase{"OnlyTheLowerRowsUp", "abcdef", "abdefx", ShiftChoice{3, 1}},
                      ShiftCase{"OntoABlankScreen", "......", "xyabcd", std::nullopt},
                      ShiftCase{"ShortRowsNotWorthIt", "abcd", "bcdx", std::nullopt, 4},
                      ShiftCase{"UnwrittenRowsStayPut", "abcd", "?bcd", std::nullopt},
                      ShiftCase{"BelowUnwrittenRows", "abcdef", "?bdefx", ShiftChoice{3, 1}}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt
