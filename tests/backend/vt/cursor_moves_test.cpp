// The cursor moves' bytes for a table of places and targets, and, over a
// whole small terminal, that every move lands where it should in as many
// bytes as it was counted at, so that a tried plan costs what it sends.
#include "backend/vt/cursor_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/vt/fake_terminal.h"

namespace matice::vt {
namespace {

const GlyphTable kGlyphOf = GlyphTableOf(Glyphs::kAsciiPlaceholders);

// A row the terminal shows: each byte a written cell, '?' one not written.
std::vector<Cell> ShownRow(std::string_view text) {
  std::vector<Cell> cells;
  for (const char c : text) {
    cells.push_back(c == '?' ? Cell{} : Cell{static_cast<std::uint8_t>(c), true});
  }
  return cells;
}

std::string MoveBytes(const CursorPlace& from, Position target, const MoveGround& ground) {
  std::string bytes;
  AppendMove(CheapestMove(from, target, ground), from, target, ground, bytes);
  return bytes;
}

bool ShowsOnly(const testing::FakeTerminal& terminal, std::string_view glyph) {
  for (int row = 1; row <= terminal.height(); ++row) {
    for (int column = 1; column <= terminal.width(); ++column) {
      if (terminal.glyph(column, row) != glyph) return false;
    }
  }
  return true;
}

struct MoveCase {
  std::string name;
  CursorPlace from;
  Position target;
  std::string expected;
  std::string row = "abcdefghijklmnopqrstuvwxyz";  // the target's, as shown
  int top = 1;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class CursorMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CursorMoveTest, SendsTheseBytes) {
  const MoveCase& c = GetParam();
  const std::vector<Cell> row = ShownRow(c.row);
  EXPECT_EQ(MoveBytes(c.from, c.target, {c.top, row.data(), &kGlyphOf}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    , CursorMoveTest,
    ::testing::Values(MoveCase{"AlreadyThere", {Position{3, 2}, {}}, {3, 2}, ""},
                      MoveCase{"UnknownToTopLeft", {}, {1, 1}, "\x1b[H"},
                      MoveCase{"UnknownToACell", {}, {4, 3}, "\x1b[3;4H"},
                      MoveCase{"RowsCountFromTheTopShown", {}, {1, 6}, "\x1b[2H", "ab", 5},
                      MoveCase{"AfterTheLastColumn", {{}, 2}, {1, 3}, "\r\n"},
                      MoveCase{"OverKnownCells", {Position{2, 1}, {}}, {4, 1}, "bc"},
                      MoveCase{"OverUnknownCells", {Position{2, 1}, {}}, {4, 1}, "\x1b[4G", "a??d"},
                      MoveCase{"FarRight", {Position{2, 1}, {}}, {20, 1}, "\x1b[20G"},
                      MoveCase{"TwoLeft", {Position{5, 1}, {}}, {3, 1}, "\b\b"},
                      MoveCase{"FarLeft", {Position{20, 1}, {}}, {10, 1}, "\x1b[10G"},
                      MoveCase{"OneUp", {Position{3, 3}, {}}, {3, 2}, "\x1bM"},
                      MoveCase{"UpToTheTopRow", {Position{3, 3}, {}}, {3, 1}, "\x1b[d"},
                      MoveCase{"TwoDown", {Position{3, 1}, {}}, {3, 3}, "\n\n"},
                      MoveCase{"FarDown", {Position{3, 1}, {}}, {3, 9}, "\x1b[9d"},
                      MoveCase{"DownToTheRowStart", {Position{7, 2}, {}}, {1, 3}, "\n\r"},
                      MoveCase{"DownAndRight", {Position{1, 1}, {}}, {3, 2}, "\nab"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// From every place the cursor can be known at, to every cell of a 6x4
// terminal whose cells are all known: the move lands on the target in its
// counted length, and prints nothing that changes a cell.
TEST(CursorMoveGridTest, EveryMoveLandsInItsCountedLength) {
  constexpr int kWidth = 6;
  constexpr int kHeight = 4;
  const std::vector<Cell> row = ShownRow(std::string(kWidth, 'x'));
  const MoveGround ground{1, row.data(), &kGlyphOf};
  std::vector<CursorPlace> places = {{}};
  for (int r = 1; r <= kHeight; ++r) {
    places.push_back({{}, r});
    for (int c = 1; c <= kWidth; ++c) places.push_back({Position{c, r}, {}});
  }
  for (const CursorPlace& from : places) {
    for (int r = 1; r <= kHeight; ++r) {
      for (int c = 1; c <= kWidth; ++c) {
        const Position target{c, r};
        // An unknown cursor stands anywhere; a return row's, past the end of that row.
        const Position start =
            from.position.value_or(Position{kWidth, from.return_row.value_or(2)});
        testing::FakeTerminal terminal(kWidth, kHeight, start, "x");
        if (!from.position) terminal.Receive("x");
        const Move move = CheapestMove(from, target, ground);
        const std::string bytes = MoveBytes(from, target, ground);
        terminal.Receive(bytes);
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_EQ(static_cast<int>(bytes.size()), move.length);
        EXPECT_EQ(terminal.cursor(), target);
        EXPECT_FALSE(terminal.pending_wrap());
        EXPECT_EQ(terminal.scrolls(), 0);
        EXPECT_TRUE(terminal.faults().empty());
        EXPECT_TRUE(ShowsOnly(terminal, "x"));
      }
    }
  }
}

}  // namespace
}  // namespace matice::vt
