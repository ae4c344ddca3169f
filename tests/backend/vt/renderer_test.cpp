// The bytes the renderer sends, exactly, in the cases where their number
// matters: nothing for nothing, a few for a small change, the cheapest
// cursor moves, scrolls for rows that moved.
#include "backend/vt/renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace matice::vt {
namespace {

// A constructor rather than an aggregate: GCC 12 at -O3 otherwise takes the
// strings of the big case table below for uninitialised when it destroys the
// table's temporaries. Not explicit: the table writes most flushes as their
// bytes alone.
struct Flush {
  // NOLINTNEXTLINE(google-explicit-constructor)
  Flush(std::string text = {}, bool clear = false) : bytes(std::move(text)), clear_first(clear) {}

  std::string bytes;
  bool clear_first;
};

Flush Clear(std::string bytes = {}) {
  return {std::move(bytes), true};
}

struct BytesCase {
  std::string name;
  std::vector<Flush> before;  // flushed first, their bytes not checked
  Flush flush;
  std::string expected;
  int width = 5;
  int height = 3;
  // Column first, then row, both counted from 1: the {4, 1} of UnwrittenCellsSkipped is reached
  // with \x1b[4G.
  Position cursor = {1, 1};
  // With nullopt the renderer has no position to move relative to, so it must start with an
  // absolute move, as UnknownCursor expects.
  std::optional<Position> terminal_cursor = Position{1, 1};
  Glyphs glyphs = Glyphs::kAsciiPlaceholders;
};

void PrintTo(const BytesCase& c, std::ostream* os) {
  *os << c.name;
}

// The explicit length keeps the NUL; built from the literal alone, the string would be empty.
const std::string kNul("\0", 1);

// Moves follow their length: three backspaces beat \x1b[6G, but five are longer than the four
// bytes of \x1b[4G. Ten line feeds on three rows shrink to five: two reach the bottom row and
// three scroll all the rows off, after which more would show no difference. RowsMovedUp starts in
// row 5 of 6, so its first line feed reaches the bottom, the next two scroll by two, and \x1b[3d
// goes to row 3 in the same column.
const std::vector<BytesCase>& BytesCases() {
  // Some literals below are split after \x01 because the b behind it would otherwise be read as
  // one more hex digit.
  static const std::vector<BytesCase> cases = {
      {"NothingWritten", {}, {}, ""},
      {"TextAlone", {}, {"ab"}, "ab"},
      {"NothingChanged", {{"abc"}}, {}, ""},
      {"SameTextWritten", {{"abc"}}, {"\rabc"}, ""},
      {"OneCell", {{"abc"}}, {"\rX"}, "\rX"},
      {"Backspace", {{"abc"}}, {"\b"}, "\b"},
      {"CarriageReturn", {{"abc"}}, {"\r"}, "\r"},
      {"EraseEcho", {{"abc"}}, {"\b \b"}, "\b \b"},
      {"FullRow", {}, {"abcde"}, "abcde\r\n"},
      {"LineEndAfterFullRow", {{"abcde"}}, {"\r\n"}, "\n"},
      {"ScrollByLineFeed", {{"1\r\n2\r\n3"}}, {"\r\n4"}, "\n\r4"},
      {"ScrollsBeyondTheHeight", {}, {std::string(10, '\n') + "z"}, "\n\n\n\n\nz"},
      {"Placeholders",
       {},
       {std::string("a\x01"
                    "b\xe1\x7f",
                    5)},
       "a?b??\r\n"},
      {"CodePage437",
       {},
       {std::string("a\x01"
                    "b\xe1\x7f",
                    5) +
        kNul},
       "a☺bß⌂ ",
       8,
       2,
       {1, 1},
       Position{1, 1},
       Glyphs::kCodePage437},
      {"ClearOfAnUnknownScreen", {{"\r\n"}}, Clear(), "\x1bM\x1b[J"},
      {"UnknownCursor", {}, {}, "\x1b[2;2H", 5, 3, {2, 2}, std::nullopt},
      {"UnwrittenCellsSkipped", {}, {"x"}, "\x1b[4Gx", 8, 3, {4, 1}},
      {"ShortGapReprinted", {{"abcde"}}, {"\rXbY"}, "\rXbY", 8},
      {"LongGapJumped", {{"abcdefghij"}}, {"\rXbcdefgY"}, "\rX\x1b[8GY", 12},
      {"BlankTailErased", {Clear("abcdefgh")}, {"\rab      "}, "\rab\x1b[K\x1b[9G", 10},
      {"ShortBlankTailPrinted", {Clear("abcdefgh")}, {"\b\b  "}, "\b\b  ", 10},
      // Printing into the bottom-right cell could scroll a terminal that
      // wraps at once, so a blank there is erased.
      {"BottomRightBlankErased", {}, Clear(), "\x1b[K", 2, 1},
      {"LineFeedKeepsTheColumn", {{"ab"}}, {"\ncd"}, "\ncd", 6, 4},
      {"ThreeRowsDown", {{"ab"}}, {"\n\n\n"}, "\n\n\n", 8, 8},
      {"SixRowsDown", {{"ab"}}, {"\n\n\n\n\n\n"}, "\x1b[7d", 8, 8},
      {"ThreeLeft", {{"abcdefgh"}}, {"\b\b\b"}, "\b\b\b", 12, 3},
      {"FiveLeft", {{"abcdefgh"}}, {"\b\b\b\b\b"}, "\x1b[4G", 12, 3},
      {"NextRowStart", {{"abc"}}, {"\r\n"}, "\n\r", 8, 4},
      {"AfterTheLastColumn", {{"abcde"}}, {"\r\nx"}, "\nx", 5, 4},
      {"UpOneRowAndBack", {Clear("ab\r\ncd")}, Clear("aX\r\ncd"), "\x1bM\bX\n", 8, 4},
      {"RowsMovedDown",
       {Clear("first line\r\nsecond one\r\nthird line")},
       Clear("\r\n\r\nfirst line\r\nsecond one\r\nthird line"),
       "\x1b[H\x1b[2L\x1b[5;11H",
       12,
       6},
      {"RowsMovedUp",
       {Clear("\r\n\r\nfirst line\r\nsecond one\r\nthird line")},
       Clear("first line\r\nsecond one\r\nthird line"),
       "\n\n\n\x1b[3d",
       12,
       6},
      {"RowsBelowAKeptRowMoved",
       {Clear("menu\r\nfirst line\r\nsecond one\r\nthird line")},
       Clear("menu\r\nsecond one\r\nthird line"),
       "\x1b[2H\x1b[M\n\x1b[11G",
       12,
       6},
  };
  return cases;
}

class RendererBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(RendererBytesTest, SendsTheseBytes) {
  const BytesCase& c = GetParam();
  Screen screen(c.width, c.height, c.cursor);
  Renderer renderer(c.width, c.height, c.terminal_cursor, c.glyphs);
  // The clear comes before the text and also sends the cursor home: the second flush of
  // UpOneRowAndBack writes both rows again from the top, and only its X differs.
  auto write = [&](const Flush& flush) {
    if (flush.clear_first) screen.Clear();
    screen.Write(flush.bytes);
  };
  for (const Flush& flush : c.before) {
    write(flush);
    // The result is dropped but the call is needed: it is how the renderer learns what the
    // terminal shows. Without it the last call would send the earlier text as well.
    renderer.Render(screen);
  }
  write(c.flush);
  EXPECT_EQ(renderer.Render(screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, RendererBytesTest, ::testing::ValuesIn(BytesCases()),
                         [](const ::testing::TestParamInfo<BytesCase>& info) {
                           // googletest wants these names unique and made of letters, digits or
                           // underscores, so a new case can't have a space in its name.
                           return info.param.name;
                         });

TEST(RendererCursorTest, UnknownCursorIsPlacedOnce) {
  Screen screen(5, 3, {2, 2});
  Renderer renderer(5, 3, std::nullopt, Glyphs::kAsciiPlaceholders);
  EXPECT_EQ(renderer.Render(screen), "\x1b[2;2H");
  // The first call left the cursor known and in place, so an unchanged screen sends nothing.
  EXPECT_EQ(renderer.Render(screen), "");
}

TEST(RendererCursorTest, ForgottenCursorIsPlacedAgain) {
  Screen screen(5, 3, {2, 2});
  Renderer renderer(5, 3, Position{2, 2}, Glyphs::kAsciiPlaceholders);
  // The position given above already matches the screen's, so without this call there would be
  // nothing to send.
  renderer.ForgetCursor();
  EXPECT_EQ(renderer.Render(screen), "\x1b[2;2H");
}

TEST(RendererForgetScreenTest, RepaintsWhatItHadDrawn) {
  Screen screen(5, 3, {1, 1});
  Renderer renderer(5, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Write("ab");
  renderer.Render(screen);
  // The size stays the same, so it is the forgetting that forces the repaint. The \x1b[H shows
  // that the cursor's place is not relied on either.
  renderer.ForgetScreen(5, 3);
  EXPECT_EQ(renderer.Render(screen), "\x1b[Hab");
}

// Rows the terminal cannot show are not drawn; the cursor's row is.
TEST(RendererForgetScreenTest, ShorterTerminalShowsCursorRow) {
  Screen screen(5, 3, {1, 1});
  Renderer renderer(5, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Write("a\r\nb\r\nc");
  renderer.Render(screen);
  // The terminal is now 3 columns by 1 row while the screen stays 5 by 3. The cursor stands in row
  // 3, so c takes the only row there is.
  renderer.ForgetScreen(3, 1);
  EXPECT_EQ(renderer.Render(screen), "\x1b[Hc");
}

// Brackets only where a terminal could show a flush half drawn.
TEST(RendererSynchronizedTest, LongFlushOverRowsIsBracketed) {
  Screen screen(80, 40, {1, 1});
  Renderer renderer(80, 40, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  // 79 letters stay clear of the last column, and 39 line ends leave the cursor in row 40, the
  // last, so nothing scrolls. That is 39 * 81 = 3159 bytes written.
  for (int row = 0; row < 39; ++row) screen.Write(std::string(79, 'x') + "\r\n");
  const std::string bytes = renderer.Render(screen);
  // Mode 2026 is synchronized output: h starts it and l ends it, and each sequence is eight bytes
  // long.
  EXPECT_EQ(bytes.substr(0, 8), "\x1b[?2026h");
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "\x1b[?2026l");
}

TEST(RendererSynchronizedTest, FlushThatFitsOneReadIsBare) {
  Screen screen(80, 25, {1, 1});
  Renderer renderer(80, 25, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  for (int row = 0; row < 24; ++row) screen.Write(std::string(79, 'x') + "\r\n");
  const std::string bytes = renderer.Render(screen);
  EXPECT_LE(bytes.size(), Renderer::kLargestWholeRead);
  // Searched without the final h or l, so that neither the start nor the end of a bracket can slip
  // through.
  EXPECT_EQ(bytes.find("\x1b[?2026"), std::string::npos);
}

}  // namespace
}  // namespace matice::vt
