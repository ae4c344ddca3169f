/*
 * Checks the bytes LineEcho sends to keep an edited line visible on a terminal that knows only
 * Backspace and carriage return. Show sends just the difference from what it showed before, so the
 * steps of a row must run in order on one echo. The table tests replay those bytes on PlainRow, a
 * model of the terminal, and so check both the exact bytes and the row they leave. Further tests
 * cover taking the line back, other glyphs, forgetting the screen and resizing.
 */
#include "backend/plain/line_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace matice::plain {
namespace {

// One row of a plain terminal, for single-byte glyphs: text overwrites, BS
// moves left, CR goes to the row's start, and nothing else is understood.
struct PlainRow {
  // Grows only when a byte is written at its end and never shrinks, so its size is the furthest
  // extent ever written, erasing blanks included.
  std::string cells;
  std::size_t cursor = 0;

  void Apply(std::string_view bytes) {
    for (char byte : bytes) {
      if (byte == '\b') {
        // A fatal assertion leaves only Apply, so the rest of these bytes is dropped while the
        // calling test goes on.
        ASSERT_GT(cursor, 0u) << "a Backspace at the row's start";
        --cursor;
      } else if (byte == '\r') {
        cursor = 0;
      } else {
        ASSERT_GE(byte, ' ') << "a control byte";
        if (cursor == cells.size()) cells += byte;
        cells[cursor++] = byte;
      }
    }
  }
  // On an empty or all-blank row the search returns npos, and adding 1 wraps it to 0, which gives
  // an empty string.
  std::string Text() const { return cells.substr(0, cells.find_last_not_of(' ') + 1); }
};

struct Step {
  std::string line;
  std::size_t column;
};

struct Row {
  std::string name;
  std::vector<Step> steps;
  std::string last_bytes;  // what the last step sends
  std::string shows;       // the row afterwards, without trailing blanks
  // Counts within the terminal's row, so it differs from the step's column once the line has
  // scrolled: column 9 of the line is cell 8 at width 10.
  std::size_t cursor;
  int width = 80;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class LineEchoTest : public testing::TestWithParam<Row> {};

TEST_P(LineEchoTest, Shows) {
  const Row& row = GetParam();
  LineEcho echo(vt::Glyphs::kAsciiPlaceholders, row.width);
  PlainRow terminal;
  std::string bytes;
  for (const Step& step : row.steps) {
    bytes = echo.Show(step.line, step.column);
    terminal.Apply(bytes);
  }
  EXPECT_EQ(bytes, row.last_bytes);
  EXPECT_EQ(terminal.Text(), row.shows);
  EXPECT_EQ(terminal.cursor, row.cursor);
  // The last column must stay unwritten, as filling it could make a terminal wrap; at width 10 at
  // most 9 cells are used.
  EXPECT_LT(terminal.cells.size(), static_cast<std::size_t>(row.width)) << "the last column";
}

// With the cursor at the end of a long line, one usable cell is kept free for it: width 10 shows 8
// characters and width 3 shows one. Moving right has no control byte, so the cell is written
// again. A far move left restarts from the row's start, where "\r1" takes two bytes instead of
// five Backspaces.
INSTANTIATE_TEST_SUITE_P(
    , LineEchoTest,
    testing::Values(
        Row{"TypedByteIsOneByte", {{"1", 1}}, "1", "1", 1},
        Row{"NextTypedByte", {{"1", 1}, {"12", 2}}, "2", "12", 2},
        Row{"BackspaceErasesTheLastCell", {{"12", 2}, {"1", 1}}, "\b \b", "1", 1},
        Row{"EscBlanksTheWholeLine", {{"123", 3}, {"", 0}}, "\r   \r", "", 0},
        Row{"LeftIsABackspace", {{"123", 3}, {"123", 2}}, "\b", "123", 2},
        Row{"HomeIsACarriageReturn", {{"123", 3}, {"123", 0}}, "\r", "123", 0},
        Row{"RightWritesTheCellAgain", {{"123", 0}, {"123", 1}}, "1", "123", 1},
        Row{"OverwriteInside", {{"123", 1}, {"193", 2}}, "9", "193", 2},
        Row{"FarLeftFromTheRowStart", {{"123456", 6}, {"123456", 1}}, "\r1", "123456", 1},
        Row{"NothingChangedSendsNothing", {{"12", 2}, {"12", 2}}, "", "12", 2},
        Row{"LongLineScrollsSideways",
            {{"12345678", 8}, {"123456789", 9}},
            "\r23456789",
            "23456789",
            8,
            10},
        Row{"ErasingBringsBackTheLeft",
            {{"123456789", 9}, {"12345678", 8}},
            "\r12345678",
            "12345678",
            8,
            10},
        Row{"HomeInALongLine",
            {{"1234567890abc", 13}, {"1234567890abc", 0}},
            "\r123456789\r",
            "123456789",
            0,
            10},
        Row{"NarrowTerminal", {{"abc", 3}}, "c", "c", 1, 3}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(LineEchoTakeBackTest, BlanksTheRowAndReturnsToItsStart) {
  LineEcho echo(vt::Glyphs::kAsciiPlaceholders, 80);
  PlainRow terminal;
  terminal.Apply(echo.Show("12", 1));
  EXPECT_EQ(echo.TakeBack(), "\r  \r");
  EXPECT_EQ(echo.TakeBack(), "");
}

// The arrow takes several bytes in UTF-8 but one cell, so a single Backspace, blank, Backspace
// must erase it.
TEST(LineEchoGlyphsTest, OtherBytesAsTheTranscriptShowsThem) {
  LineEcho echo(vt::Glyphs::kCodePage437, 80);
  EXPECT_EQ(echo.Show("\x01\x1b", 2), "☺←");
  EXPECT_EQ(echo.Show("\x01", 1), "\b \b");
}

// Without the call in between, showing the same line again would send nothing.
TEST(LineEchoForgetTest, StartsAgainOnAnEmptyRow) {
  LineEcho echo(vt::Glyphs::kAsciiPlaceholders, 80);
  echo.Show("12", 2);
  echo.ForgetScreen();
  EXPECT_EQ(echo.Show("12", 2), "12");
}

// The line shown at one width, the terminal resized, and the same line
// shown again.
struct ResizeRow {
  std::string name;
  int width;
  int new_width;
  std::string kept;  // the row the resized terminal keeps, the cursor at its end
  std::string shows;
  std::size_t cursor;
};

void PrintTo(const ResizeRow& row, std::ostream* os) {
  *os << row.name;
}

class LineEchoResizeTest : public testing::TestWithParam<ResizeRow> {};

// The first Show only sets the echo's state; its bytes are not replayed, because the terminal
// starts from the row kept after the resize. Going from 80 to 6 columns, "12345" must become
// "6789" with the fifth cell blanked.
TEST_P(LineEchoResizeTest, ShowsTheLine) {
  const ResizeRow& row = GetParam();
  LineEcho echo(vt::Glyphs::kAsciiPlaceholders, row.width);
  echo.Show("123456789", 9);
  echo.Resize(row.new_width);
  PlainRow terminal{row.kept, row.kept.size()};
  terminal.Apply(echo.Show("123456789", 9));
  EXPECT_EQ(terminal.Text(), row.shows);
  EXPECT_EQ(terminal.cursor, row.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    , LineEchoResizeTest,
    testing::Values(ResizeRow{"NarrowerViewIsRedrawn", 80, 6, "12345", "6789", 4},
                    ResizeRow{"WiderShowsTheWholeLine", 6, 80, "6789", "123456789", 9}),
    [](const testing::TestParamInfo<ResizeRow>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::plain
