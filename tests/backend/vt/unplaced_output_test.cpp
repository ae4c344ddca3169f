// Output sent before the cursor's place is known: which bytes may go out as
// they are, and what the terminal shows after them, against the VT model of
// fake_terminal.h.
#include "backend/vt/unplaced_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/vt/glyphs.h"
#include "backend/vt/renderer.h"
#include "fake_terminal.h"

namespace matice::vt {
namespace {

struct LandsRow {
  std::string name;
  std::string bytes;
  bool lands;
};

void PrintTo(const LandsRow& row, std::ostream* os) {
  *os << row.name;
}

class LandsFromAnyCellTest : public ::testing::TestWithParam<LandsRow> {};

TEST_P(LandsFromAnyCellTest, Tells) {
  EXPECT_EQ(LandsFromAnyCell(GetParam().bytes), GetParam().lands);
}

INSTANTIATE_TEST_SUITE_P(
    , LandsFromAnyCellTest,
    ::testing::Values(
        LandsRow{"Nothing", "", true}, LandsRow{"QuestionAndLineEnds", "S 1 alebo 2?\r\n", true},
        LandsRow{"SpaceAndTilde", " ~", true}, LandsRow{"LineFeedAlone", "a\nb", true},
        LandsRow{"BackspaceOfTheEcho", "2\b \b", false}, LandsRow{"Bell", "\a", false},
        LandsRow{"Tab", "a\tb", false}, LandsRow{"Delete", "\x7f", false},
        LandsRow{"EightBitByte", "\xe1", false}, LandsRow{"Nul", std::string("a\0b", 3), false},
        LandsRow{"Escape", "\x1b[H", false}),
    [](const auto& info) { return info.param.name; });

struct ShownRow {
  std::string name;
  int width;
  int height;
  Position start;
  std::string bytes;
};

void PrintTo(const ShownRow& row, std::ostream* os) {
  *os << row.name;
}

class ShownAfterTest : public ::testing::TestWithParam<ShownRow> {};

constexpr std::string_view kBefore = "~";

// Every cell as the VT model shows it: the program's glyph where it wrote,
// what was there before elsewhere; the cursor where the model has it, or
// waiting in the last column to wrap.
TEST_P(ShownAfterTest, AsAVtTerminal) {
  const ShownRow& row = GetParam();
  testing::FakeTerminal terminal(row.width, row.height, row.start, kBefore);
  terminal.Receive(row.bytes);
  ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
  const ShownCells shown = ShownAfter(row.width, row.height, row.start, row.bytes);
  ASSERT_EQ(shown.cells.size(), static_cast<std::size_t>(row.width * row.height));
  for (int r = 1; r <= row.height; ++r) {
    for (int c = 1; c <= row.width; ++c) {
      const Cell& cell = shown.cells[static_cast<std::size_t>((r - 1) * row.width + c - 1)];
      const std::string glyph =
          cell.written ? std::string(1, static_cast<char>(cell.byte)) : std::string(kBefore);
      EXPECT_EQ(glyph, terminal.glyph(c, r)) << "column " << c << " row " << r;
    }
  }
  if (terminal.pending_wrap()) {
    EXPECT_EQ(shown.cursor.position, std::nullopt);
    EXPECT_EQ(shown.cursor.return_row, terminal.cursor().row);
  } else {
    EXPECT_EQ(shown.cursor.position, terminal.cursor());
    EXPECT_EQ(shown.cursor.return_row, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , ShownAfterTest,
    ::testing::Values(ShownRow{"Nothing", 6, 3, {3, 2}, ""},
                      ShownRow{"QuestionFromTheTop", 20, 4, {1, 1}, "Kolko?\r\nS 1 alebo 2?\r\n"},
                      ShownRow{"TextFromMidRow", 10, 3, {4, 2}, "abc"},
                      ShownRow{"BottomRowScrolls", 6, 3, {1, 3}, "one\r\ntwo\r\n3"},
                      ShownRow{"FullRowWaitsToWrap", 5, 3, {1, 1}, "abcde"},
                      ShownRow{"FullRowThenLineEnd", 5, 4, {1, 1}, "abcde\r\nx"},
                      ShownRow{"WrapsIntoTheNextRow", 4, 3, {3, 1}, "abcdef"},
                      ShownRow{"BottomWrapScrolls", 4, 2, {1, 2}, "abcdefg"},
                      ShownRow{"FullBottomRowStays", 4, 2, {1, 2}, "wxyz"},
                      ShownRow{"LineFeedKeepsTheColumn", 6, 4, {3, 1}, "ab\ncd"},
                      ShownRow{"LineFeedEndsTheWait", 3, 3, {1, 1}, "abc\nd"},
                      ShownRow{"ReturnEndsTheWait", 3, 2, {1, 1}, "abc\rd"},
                      ShownRow{"OneCell", 1, 1, {1, 1}, "ab\r\nc"},
                      ShownRow{"ManyScrolls", 3, 2, {1, 1}, "a\r\nb\r\nc\r\nd\r\ne"}),
    [](const auto& info) { return info.param.name; });

// The output sent as it was, then the cursor's place learnt: the renderer
// takes what the terminal shows, and its next flush makes the terminal show
// the model built from that place, the program's later output included.
struct AdoptRow {
  std::string name;
  int width;
  int height;
  Position start;
  std::string sent;   // as it was, before the place was known
  std::string later;  // drawn by the renderer
};

void PrintTo(const AdoptRow& row, std::ostream* os) {
  *os << row.name;
}

class AdoptTest : public ::testing::TestWithParam<AdoptRow> {};

TEST_P(AdoptTest, NextFlushShowsTheModel) {
  const AdoptRow& row = GetParam();
  testing::FakeTerminal terminal(row.width, row.height, row.start, kBefore);
  terminal.Receive(row.sent);
  Screen screen(row.width, row.height, row.start);
  screen.Write(row.sent);
  screen.TakeScrolls();
  Renderer renderer(row.width, row.height, std::nullopt, Glyphs::kAsciiPlaceholders);
  renderer.Adopt(ShownAfter(row.width, row.height, row.start, row.sent));
  screen.Write(row.later);
  terminal.Receive(renderer.Render(screen));
  ASSERT_EQ(terminal.faults(), std::vector<std::string>{});
  EXPECT_FALSE(terminal.pending_wrap());
  EXPECT_EQ(terminal.cursor(), screen.cursor());
  for (int r = 1; r <= row.height; ++r) {
    for (int c = 1; c <= row.width; ++c) {
      const Cell& cell = screen.at(c, r);
      // The program's own text out of place can only be blanked.
      const std::string shown = terminal.glyph(c, r);
      if (!cell.written && shown == " ") continue;
      const std::string expected(cell.written ? GlyphOf(cell.byte, Glyphs::kAsciiPlaceholders)
                                              : kBefore);
      EXPECT_EQ(shown, expected) << "column " << c << " row " << r;
    }
  }
  EXPECT_EQ(renderer.Render(screen), "");
}

INSTANTIATE_TEST_SUITE_P(
    , AdoptTest,
    ::testing::Values(
        AdoptRow{"QuestionThenEcho", 20, 4, {1, 2}, "Kolko?\r\nS 1 alebo 2?\r\n", "2"},
        AdoptRow{"EchoErased", 20, 3, {1, 1}, "Otazka?\r\n12", "\b \b"},
        AdoptRow{"NothingSent", 8, 3, {2, 2}, "", "abc"},
        AdoptRow{"FullRowThenLineEnd", 5, 4, {1, 1}, "abcde\r\nx", "y"},
        AdoptRow{"FullRowAtTheBottom", 5, 3, {1, 3}, "abcde\r\nx", ""},
        AdoptRow{"WrappedFromMidRow", 4, 4, {3, 1}, "abcdef\r\ngh", "\b"},
        AdoptRow{"ScrolledWhileSent", 6, 3, {1, 2}, "one\r\ntwo\r\nthree\r\n", "4"},
        AdoptRow{"PlaceholderAfter", 8, 2, {1, 1}, "ab", std::string("\x01\xe1", 2)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt
