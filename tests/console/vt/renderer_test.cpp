// The bytes the renderer sends, exactly, in the cases where their number
// matters: nothing for nothing, a few for a small change.
#include "console/vt/renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace matice::vt {
namespace {

const std::string kBegin = "\x1b[?2026h";
const std::string kEnd = "\x1b[?2026l";

std::string Drawn(const std::string& body) {
  return kBegin + body + kEnd;
}

class RendererTest : public testing::Test {
 protected:
  RendererTest(int width = 5, int height = 3)
      : screen_(width, height, {1, 1}),
        renderer_(width, height, Position{1, 1}, Glyphs::kAsciiPlaceholders) {}

  std::string Show(std::string_view bytes) {
    screen_.Write(bytes);
    return renderer_.Render(screen_);
  }

  Screen screen_;
  Renderer renderer_;
};

TEST_F(RendererTest, NothingWrittenSendsNothing) {
  EXPECT_EQ(renderer_.Render(screen_), "");
}

// The cells take the rendition in force when the program started.
TEST_F(RendererTest, FirstTextSendsNoRendition) {
  EXPECT_EQ(Show("ab"), Drawn("ab"));
  EXPECT_EQ(Show("c"), Drawn("c"));
}

TEST_F(RendererTest, RedrawWithoutChangeSendsNothing) {
  Show("abc");
  EXPECT_EQ(renderer_.Render(screen_), "");
}

TEST_F(RendererTest, WritingWhatIsShownSendsNothing) {
  Show("abc");
  EXPECT_EQ(Show("\rabc"), "");
}

TEST_F(RendererTest, OneChangedCellSendsAMoveAndTheCell) {
  Show("abc");
  EXPECT_EQ(Show("\rX"), Drawn("\rX"));
}

TEST_F(RendererTest, CursorMoveAloneIsSentBare) {
  Show("abc");
  EXPECT_EQ(Show("\b"), "\b");
  EXPECT_EQ(Show("\r"), "\r");
}

TEST_F(RendererTest, EraseEchoSendsBackspaceBlankBackspace) {
  Show("abc");
  EXPECT_EQ(Show("\b \b"), Drawn("\b \b"));
}

TEST_F(RendererTest, FullRowWrapsAtOnceAndLineEndLeavesAnEmptyRow) {
  EXPECT_EQ(Show("abcde"), Drawn("abcde\x1b[2H"));
  EXPECT_EQ(Show("\r\n"), "\r\n");
  EXPECT_EQ(screen_.cursor(), (Position{1, 3}));
  EXPECT_EQ(Show("f"), Drawn("f"));
}

TEST_F(RendererTest, ScrollMovesTheTerminalInsteadOfRedrawing) {
  EXPECT_EQ(Show("1\r\n2\r\n3"), Drawn("1\r\n2\r\n3"));
  EXPECT_EQ(Show("\r\n4"), Drawn("\r\n4"));
}

TEST_F(RendererTest, ScrollsBeyondTheHeightClearTheScreenOnce) {
  EXPECT_EQ(Show(std::string(10, '\n') + "z"), Drawn("\x1b[3H\n\n\nz"));
}

TEST_F(RendererTest, ControlAndHighBytesShowAsQuestionMarks) {
  EXPECT_EQ(Show(std::string("a\x01"
                             "b\xe1\x7f",
                             5)),
            Drawn("a?b??\x1b[2H"));
  EXPECT_EQ(screen_.at(2, 1).byte, 1);  // the model keeps the byte
}

TEST(RendererGlyphTest, UnicodeTerminalShowsCodePage437) {
  Screen screen(8, 2, {1, 1});
  Renderer renderer(8, 2, Position{1, 1}, Glyphs::kCodePage437);
  screen.Write(
      std::string("a\x01"
                  "b\xe1\x7f\x00",
                  6));
  EXPECT_EQ(renderer.Render(screen), Drawn("a☺bß⌂ "));
}

TEST_F(RendererTest, ClearOfAnUnknownScreenErasesItWhole) {
  EXPECT_EQ(Show("\r\n"), "\r\n");
  screen_.Clear();
  EXPECT_EQ(renderer_.Render(screen_), Drawn("\x1b[H\x1b[J"));
}

TEST(RendererCursorTest, UnknownCursorIsPlacedOnce) {
  Screen screen(5, 3, {2, 2});
  Renderer renderer(5, 3, std::nullopt, Glyphs::kAsciiPlaceholders);
  EXPECT_EQ(renderer.Render(screen), "\x1b[2;2H");
  EXPECT_EQ(renderer.Render(screen), "");
}

TEST(RendererCursorTest, ForgottenCursorIsPlacedAgain) {
  Screen screen(5, 3, {2, 2});
  Renderer renderer(5, 3, Position{2, 2}, Glyphs::kAsciiPlaceholders);
  renderer.ForgetCursor();
  EXPECT_EQ(renderer.Render(screen), "\x1b[2;2H");
}

TEST(RendererGapTest, CellsNeverDrawnAreSkippedNotReprinted) {
  Screen screen(8, 3, {4, 1});
  Renderer renderer(8, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Write("x");
  EXPECT_EQ(renderer.Render(screen), Drawn("\x1b[3Cx"));
}

TEST(RendererGapTest, ShortKnownGapIsReprinted) {
  Screen screen(8, 3, {1, 1});
  Renderer renderer(8, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Write("abcde");
  renderer.Render(screen);
  screen.Write("\rXbY");
  EXPECT_EQ(renderer.Render(screen), Drawn("\rXbY"));
}

TEST(RendererGapTest, LongKnownGapIsMovedOver) {
  Screen screen(12, 3, {1, 1});
  Renderer renderer(12, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Write("abcdefghij");
  renderer.Render(screen);
  screen.Write("\rXbcdefgY");
  EXPECT_EQ(renderer.Render(screen), Drawn("\rX\x1b[6CY"));
}

TEST(RendererEraseTest, BlankTailOfARowIsErased) {
  Screen screen(10, 3, {1, 1});
  Renderer renderer(10, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Clear();
  screen.Write("abcdefgh");
  renderer.Render(screen);
  screen.Write("\rab      ");
  EXPECT_EQ(renderer.Render(screen), Drawn("\x1b[6D\x1b[K\x1b[6C"));
}

TEST(RendererEraseTest, ShortBlankTailIsPrinted) {
  Screen screen(10, 3, {1, 1});
  Renderer renderer(10, 3, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Clear();
  screen.Write("abcdefgh");
  renderer.Render(screen);
  screen.Write("\b\b  ");
  EXPECT_EQ(renderer.Render(screen), Drawn("\b\b  "));
}

// Printing into the bottom-right cell could scroll a terminal that wraps at
// once, so a blank there is erased.
TEST(RendererEraseTest, BottomRightBlankIsErasedNotPrinted) {
  Screen screen(2, 1, {1, 1});
  Renderer renderer(2, 1, Position{1, 1}, Glyphs::kAsciiPlaceholders);
  screen.Clear();
  EXPECT_EQ(renderer.Render(screen), Drawn("\x1b[K"));
}

}  // namespace
}  // namespace matice::vt
