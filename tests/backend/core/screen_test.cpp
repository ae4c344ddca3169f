/*
 * Writes bytes to small Screen windows and checks the cells, the cursor and the scroll count they
 * leave. Positions count from 1, with the column first. The table covers placement in a 5 x 3
 * window; the tests after it cover written marks, scroll counting and the starting cursor.
 */
#include "backend/core/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matice {
namespace {

struct PlacementCase {
  const char* name;
  std::string bytes;
  Position cursor;
  std::vector<std::string> rows;  // the first rows of a 5 x 3 window

  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PlacesBytes) {
  const PlacementCase& c = GetParam();
  Screen screen(5, 3);
  screen.Write(c.bytes);
  EXPECT_EQ(screen.cursor(), c.cursor);
  // Only the rows a case lists are compared; RowText counts rows from 1, hence the added one.
  for (std::size_t row = 0; row < c.rows.size(); ++row) {
    EXPECT_EQ(screen.RowText(static_cast<int>(row) + 1), c.rows[row]) << "row " << row + 1;
  }
}

// The cursor wraps as soon as the last column is filled, so "abcde" leaves it at column 1 of row
// 2. A CR LF after that moves on to row 3 and row 2 stays blank, while after "abcd" it only
// reaches row 2.
INSTANTIATE_TEST_SUITE_P(
    , PlacementTest,
    ::testing::Values(
        PlacementCase{"Text", "ab", {3, 1}, {"ab   "}},
        PlacementCase{"BellIsIgnored", "a\ab", {3, 1}, {"ab   "}},
        PlacementCase{"BackspaceMovesWithoutErasing", "ab\b", {2, 1}, {"ab   "}},
        PlacementCase{"BackspaceStopsAtTheLeftColumn", "\b\ba", {2, 1}, {"a    "}},
        PlacementCase{"LineFeedKeepsTheColumn", "ab\ncd", {5, 2}, {"ab   ", "  cd "}},
        PlacementCase{"CarriageReturnGoesLeft", "abc\rX", {2, 1}, {"Xbc  "}},
        PlacementCase{"ControlBytesAreCells", "\t\x1b\x01", {4, 1}, {"\t\x1b\x01  "}},
        PlacementCase{"HighBytesAreCells", "\xff\x80", {3, 1}, {"\xff\x80   "}},
        PlacementCase{"WrapsAtOnceAfterTheRightColumn", "abcde", {1, 2}, {"abcde", "     "}},
        PlacementCase{
            "FullRowAndLineEndLeaveEmptyRow", "abcde\r\nX", {2, 3}, {"abcde", "     ", "X    "}},
        PlacementCase{"ShorterRowAndLineEndLeaveNone", "abcd\r\nX", {2, 2}, {"abcd ", "X    "}},
        PlacementCase{
            "ScrollingLosesTheTopRow", "1\r\n2\r\n3\r\n4", {2, 3}, {"2    ", "3    ", "4    "}},
        PlacementCase{
            "WrapOnTheBottomRowScrolls", "1\r\n2\r\n34567", {1, 3}, {"2    ", "34567", "     "}}),
    [](const auto& info) { return info.param.name; });

// Clear marks even untouched cells as written, since the blanks are then real content.
TEST(ScreenTest, CellsStayUnwrittenUntilWrittenOrCleared) {
  Screen screen(3, 2, {2, 2});
  EXPECT_FALSE(screen.at(1, 1).written);
  screen.Put('x');
  EXPECT_TRUE(screen.at(2, 2).written);
  EXPECT_FALSE(screen.at(1, 2).written);
  screen.Clear();
  EXPECT_TRUE(screen.at(1, 1).written);
  EXPECT_EQ(screen.cursor(), (Position{1, 1}));
  EXPECT_EQ(screen.RowText(2), "   ");
}

// In two rows the first line feed only moves down; the other two scroll. Taking the count resets
// it.
TEST(ScreenTest, CountsScrollsUntilTaken) {
  Screen screen(3, 2);
  screen.Write("\n\n\n");
  EXPECT_EQ(screen.TakeScrolls(), 2);
  EXPECT_EQ(screen.TakeScrolls(), 0);
}

// The second run scrolls twice as well, yet nothing is counted until the count has been taken once
// after the clear.
TEST(ScreenTest, AClearMakesEarlierAndLaterScrollsMoot) {
  Screen screen(3, 2);
  screen.Write("\n\n\n");
  screen.Clear();
  screen.Write("\n\n\n");
  EXPECT_EQ(screen.TakeScrolls(), 0);
  screen.Write("\n");
  EXPECT_EQ(screen.TakeScrolls(), 1);
}

TEST(ScreenTest, StartCursorIsClampedIntoTheWindow) {
  Screen screen(3, 2, {9, 0});
  EXPECT_EQ(screen.cursor(), (Position{3, 1}));
}

}  // namespace
}  // namespace matice
