// The renderer against a model of a real terminal: after every flush the
// terminal must show exactly what the cell model holds, keep whatever it
// showed before in the cells the program never drew, and have its cursor at
// the model's cursor. After a resize it shows the part of the window that
// fits, around the cursor's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/vt/renderer.h"
#include "fake_terminal.h"

namespace matice::vt {
namespace {

using testing::FakeTerminal;
constexpr std::string_view kBefore = "~";       // what the terminal showed before
constexpr std::string_view kAfterResize = "#";  // what it shows after a resize

struct Step {
  std::string bytes;
  bool clear_first = false;
  // The terminal's new size, taken before the bytes are written.
  std::optional<Position> resize = std::nullopt;
};

struct Scenario {
  std::string name;
  int width;
  int height;
  Position cursor;
  std::vector<Step> steps;
};

// Test names in the listing, rather than the bytes of the row.
void PrintTo(const Scenario& c, std::ostream* os) {
  *os << c.name;
}

Step Clear(std::string bytes = {}) {
  return {std::move(bytes), true};
}

Step Resize(int width, int height, std::string bytes = {}) {
  return {std::move(bytes), false, Position{width, height}};
}

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"TextAtTheStartCursor", 10, 4, {4, 2}, {{"hello"}, {" world"}}},
      {"FullRowThenLineEnd", 5, 4, {1, 1}, {{"abcde"}, {"\r\n"}, {"x"}}},
      {"RowOneShortThenLineEnd", 5, 4, {1, 1}, {{"abcd\r\n"}, {"x"}}},
      {"PastTheBottomRow", 6, 3, {1, 2}, {{"one\r\ntwo\r\n"}, {"three\r\nfour\r\n"}, {"five"}}},
      {"ManyScrollsInOneFlush", 4, 3, {1, 1}, {{"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng"}}},
      {"FullBottomRowScrolls", 4, 3, {1, 3}, {{"wxyz"}, {"q"}}},
      {"ClearThenMenu", 8, 4, {3, 3}, {{"old text"}, Clear("menu\r\n a\r\n b\r\n")}},
      {"ClearOverDrawnText", 6, 3, {1, 1}, {{"abcdef123456xyz"}, Clear("q")}},
      {"LineEditorEcho", 10, 3, {1, 2}, {{"12"}, {"3"}, {"\b \b"}, {"\b"}, {"\b"}, {"4"}}},
      {"EscClearsTheLine", 10, 3, {1, 1}, {{"abc"}, {"\b \b\b \b\b \b"}, {"7\r\n"}}},
      {"PlaceholderBytes", 8, 3, {1, 1}, {{std::string("\x01\x02\x7f\xff\x80\x00\x1b\x09", 8)}}},
      {"BellIsNothing",
       5,
       2,
       {1, 1},
       {{"a\x07"
         "b"}}},
      {"BackspaceAtLeftColumn", 5, 2, {1, 1}, {{"\b\bx"}}},
      {"LineFeedKeepsTheColumn", 6, 4, {3, 1}, {{"ab\ncd"}}},
      {"OneCellWindow", 1, 1, {1, 1}, {{"a"}, {"bc"}}},
      {"NarrowWindowWraps", 2, 3, {1, 1}, {{"abcdefg"}}},
      {"RowBelowTheReport", 10, 3, {1, 3}, {{"1x\r\n"}}},
      {"RewriteSameText", 6, 2, {1, 1}, {{"abc\rabc"}, {"\rab"}}},
      {"ResizeToTheSameSize", 8, 4, {1, 1}, {{"menu\r\n a"}, Resize(8, 4), {"b"}}},
      {"ResizeLarger", 8, 4, {1, 1}, {Clear("abcdefgh\r\nxy"), Resize(12, 7, "z"), {"\r\n"}}},
      {"ResizeSmallerAndBack",
       10,
       6,
       {1, 1},
       {Clear("one\r\ntwo\r\nthree\r\nfour\r\n"),
        Resize(4, 3),
        {"5678"},
        {"\r\nsix\r\n"},
        Resize(10, 6),
        {"7"}}},
      {"ShorterTerminalFollowsCursor",
       6,
       6,
       {1, 1},
       {Clear("a\r\nb\r\nc\r\nd\r\ne"), Resize(6, 2), Clear("top"), {"\r\n\r\n\r\nx"}}},
      {"NarrowerTerminalStopsTheCursor",
       8,
       3,
       {1, 1},
       {Clear("ab"), Resize(3, 3, "cdefg"), {"\b\b"}, Resize(8, 3)}},
      {"FullRowsInANarrowTerminal", 6, 4, {1, 1}, {Resize(4, 4, "abcdefghijkl"), {"\r\n"}}},
      {"OneCellTerminal", 5, 3, {2, 2}, {Clear("abc"), Resize(1, 1, "d"), {"\r"}, Resize(5, 3)}},
      {"MenuAgainAfterTheEntryScrolled",
       20,
       8,
       {1, 1},
       {Clear("menu line one\r\nmenu line two\r\nmenu line 3\r\n"),
        {"entry 1\r\n12\r\nentry 2\r\n34\r\nentry 3\r\n56\r\n"},
        Clear("menu line one\r\nmenu line two\r\nmenu line 3\r\n  12  34\r\n")}},
      {"RowsMovedDown",
       12,
       6,
       {1, 1},
       {Clear("first line\r\nsecond one\r\nthird line"),
        Clear("\r\n\r\nfirst line\r\nsecond one\r\nthird line")}},
      {"RowsMovedUpToTheTop",
       12,
       6,
       {1, 1},
       {Clear("\r\n\r\n\r\nfirst line\r\nsecond one\r\nthird line"),
        Clear("first line\r\nsecond one\r\nthird line\r\nfourth one")}},
      {"RowsBelowAKeptRowMoved",
       12,
       6,
       {1, 1},
       {Clear("menu\r\nfirst line\r\nsecond one\r\nthird line"),
        Clear("menu\r\nsecond one\r\nthird line\r\nlast line")}},
      {"RowsNeverWrittenAreNotMoved",
       12,
       6,
       {1, 4},
       {{"first line\r\nsecond one"}, Clear("\r\n\r\n\r\nfirst line\r\nsecond one")}},
  };
  return scenarios;
}

class RendererTerminalCheck {
 public:
  RendererTerminalCheck(int width, int height, Position cursor, Glyphs glyphs)
      : screen_(width, height, cursor),
        renderer_(width, height, cursor, glyphs),
        terminal_(width, height, cursor, kBefore),
        glyphs_(glyphs) {}

  // The screen drawn again `shift` rows higher (lower for a negative
  // shift), as a redraw after a scroll does it.
  Step ShiftedRedraw(int shift) const {
    std::string bytes;
    for (int row = 1; row <= screen_.height(); ++row) {
      const int source = row + shift;
      if (row > 1) bytes += "\r\n";
      if (source < 1 || source > screen_.height()) continue;
      std::string text = screen_.RowText(source).substr(0, screen_.width() - 1);
      bytes += text.substr(0, text.find_last_not_of(' ') + 1);
    }
    return Clear(bytes);
  }

  void Apply(const Step& step) {
    if (step.resize) {
      terminal_.Resize(step.resize->column, step.resize->row, kAfterResize);
      renderer_.ForgetScreen(step.resize->column, step.resize->row);
      unknown_ = kAfterResize;
    }
    if (step.clear_first) screen_.Clear();
    screen_.Write(step.bytes);
    const Renderer cheapest_alone = CheapestPlanAlone();
    const std::string bytes = renderer_.Render(screen_);
    // Trying one plan leaves nothing behind for the next one or for later
    // flushes: the choice among all is the cheapest plan drawn alone.
    EXPECT_TRUE(renderer_ == cheapest_alone);
    terminal_.Receive(bytes);
    ExpectTerminalShowsTheModel();
    // Nothing changed since, so nothing to send.
    EXPECT_EQ(renderer_.Render(screen_), "");
  }

 private:
  // A copy of the renderer that drew this flush by the cheapest plan, each
  // plan drawn by a copy of its own that tries only that one.
  Renderer CheapestPlanAlone() const {
    std::optional<Renderer> cheapest;
    std::size_t fewest_bytes = 0;
    for (int plan = 0; plan < Renderer::kPlanCount; ++plan) {
      Renderer alone = renderer_;
      alone.TryOnlyPlan(plan);
      Screen screen = screen_;
      const std::size_t bytes = alone.Render(screen).size();
      if (!cheapest || bytes < fewest_bytes) {
        cheapest = std::move(alone);
        fewest_bytes = bytes;
      }
    }
    return *cheapest;
  }

  // The terminal's rows show the window's rows from `top` on, chosen so
  // that the cursor's row is among them.
  void ExpectTerminalShowsTheModel() {
    EXPECT_EQ(terminal_.faults(), std::vector<std::string>{});
    EXPECT_FALSE(terminal_.synchronized());
    EXPECT_TRUE(terminal_.auto_wrap());
    EXPECT_FALSE(terminal_.pending_wrap());
    const int columns = std::min(screen_.width(), terminal_.width());
    const int rows = std::min(screen_.height(), terminal_.height());
    const Position cursor = screen_.cursor();
    const int top = cursor.row - terminal_.cursor().row + 1;
    ASSERT_GE(top, 1);
    ASSERT_LE(top, screen_.height() - rows + 1);
    // Once a smaller terminal has shown other rows, what it showed before
    // the program in the cells it never drew is gone.
    if (top != top_) before_is_lost_ = true;
    top_ = top;
    EXPECT_EQ(terminal_.cursor().column, std::min(cursor.column, columns));
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        if (IsClippedBottomRight(column, row)) continue;
        const Cell& cell = screen_.at(column, top + row - 1);
        if (!cell.written && before_is_lost_) continue;
        const std::string expected(cell.written ? GlyphOf(cell.byte, glyphs_) : unknown_);
        ASSERT_EQ(terminal_.glyph(column, row), expected) << "column " << column << " row " << row;
      }
    }
  }

  // A terminal smaller than the window is never printed into at its
  // bottom-right cell, which could scroll it.
  bool IsClippedBottomRight(int column, int row) const {
    const bool clipped =
        terminal_.width() < screen_.width() || terminal_.height() < screen_.height();
    return clipped && column == terminal_.width() && row == terminal_.height();
  }

  Screen screen_;
  Renderer renderer_;
  FakeTerminal terminal_;
  Glyphs glyphs_;
  std::string_view unknown_ = kBefore;
  int top_ = 1;
  bool before_is_lost_ = false;
};

const Glyphs kVariants[] = {Glyphs::kAsciiPlaceholders, Glyphs::kCodePage437};

class VtRendererTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(VtRendererTest, ShowsModel) {
  const Scenario& scenario = GetParam();
  for (const Glyphs variant : kVariants) {
    RendererTerminalCheck check(scenario.width, scenario.height, scenario.cursor, variant);
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(::testing::PrintToString(step.bytes));
      check.Apply(step);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, VtRendererTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return info.param.name;
                         });

// The oracle of the check above tells renderers apart by every part of
// what they would send: renderers that differ in any one compare unequal.
struct OracleRow {
  std::string name;
  std::function<Renderer()> one;
  std::function<Renderer()> other;
  bool same;
};

void PrintTo(const OracleRow& row, std::ostream* os) {
  *os << row.name;
}

Renderer Fresh(int width = 5, int height = 3, Glyphs glyphs = Glyphs::kAsciiPlaceholders) {
  return Renderer(width, height, Position{1, 1}, glyphs);
}

Renderer Drawn(std::string_view text) {
  Renderer renderer = Fresh();
  Screen screen(5, 3, {1, 1});
  screen.Write(text);
  renderer.Render(screen);
  return renderer;
}

Renderer Resized(int terminal_width, int terminal_height) {
  Renderer renderer = Fresh();
  renderer.ForgetScreen(terminal_width, terminal_height);
  return renderer;
}

// A terminal of two rows, the cursor on the window's second row, after it
// was on `first_row`: from the third row on, the rows shown are the second
// and the third.
Renderer TwoRowsShown(int first_row) {
  Renderer renderer = Resized(5, 2);
  Screen first(5, 3, {1, first_row});
  renderer.Render(first);
  Screen second(5, 3, {1, 2});
  renderer.Render(second);
  renderer.Render(second);
  return renderer;
}

Renderer TryingOnlyPlan(int plan) {
  Renderer renderer = Fresh();
  renderer.TryOnlyPlan(plan);
  return renderer;
}

class RendererOracleTest : public ::testing::TestWithParam<OracleRow> {};

TEST_P(RendererOracleTest, Compares) {
  const OracleRow& row = GetParam();
  const Renderer one = row.one();
  const Renderer other = row.other();
  EXPECT_EQ(one == other, row.same);
  EXPECT_EQ(other == one, row.same);
}

INSTANTIATE_TEST_SUITE_P(
    , RendererOracleTest,
    ::testing::Values(
        OracleRow{"SameHistory", [] { return Drawn("ab"); }, [] { return Drawn("ab"); }, true},
        OracleRow{"OnlyThePlanTriedDiffers", [] { return Fresh(); },
                  [] { return TryingOnlyPlan(3); }, true},
        OracleRow{"AnotherWidth", [] { return Fresh(5, 3); }, [] { return Fresh(6, 3); }, false},
        OracleRow{"AnotherHeight", [] { return Fresh(5, 3); }, [] { return Fresh(5, 4); }, false},
        OracleRow{"OtherGlyphs", [] { return Fresh(5, 3, Glyphs::kAsciiPlaceholders); },
                  [] { return Fresh(5, 3, Glyphs::kCodePage437); }, false},
        OracleRow{"OtherCellsDrawn", [] { return Drawn("ab"); }, [] { return Drawn("ac"); }, false},
        OracleRow{"AnotherTerminalWidth", [] { return Resized(5, 3); },
                  [] { return Resized(4, 3); }, false},
        OracleRow{"AnotherTerminalHeight", [] { return Resized(5, 3); },
                  [] { return Resized(5, 2); }, false},
        OracleRow{"AnotherTopRowShown", [] { return TwoRowsShown(2); },
                  [] { return TwoRowsShown(3); }, false}),
    [](const ::testing::TestParamInfo<OracleRow>& info) { return info.param.name; });

// Random writes of every kind of byte, flushed at random moments, on
// windows from one cell up. The seeds are fixed, so a failure repeats.
struct RandomCase {
  int width;
  int height;
  unsigned seed;
};

void PrintTo(const RandomCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " seed " << c.seed;
}

std::string RandomBytes(std::mt19937& random) {
  static constexpr std::string_view kCommon = "abcXYZ 0123.-\r\n\b\x07";
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> common(0, static_cast<int>(kCommon.size()) - 1);
  std::uniform_int_distribution<int> any(0, 255);
  std::string bytes;
  for (int i = length(random); i > 0; --i) {
    bytes += kind(random) == 0 ? static_cast<char>(any(random)) : kCommon[common(random)];
  }
  return bytes;
}

class RendererRandomTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RendererRandomTest, ShowsModel) {
  const RandomCase& c = GetParam();
  for (const Glyphs variant : kVariants) {
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int> column(1, c.width);
    std::uniform_int_distribution<int> row(1, c.height);
    std::uniform_int_distribution<int> one_in_twenty(0, 19);
    std::uniform_int_distribution<int> terminal_width(1, c.width + 2);
    std::uniform_int_distribution<int> terminal_height(1, c.height + 2);
    RendererTerminalCheck check(c.width, c.height, {column(random), row(random)}, variant);
    for (int step = 0; step < 80; ++step) {
      Step next{RandomBytes(random), one_in_twenty(random) == 0};
      if (one_in_twenty(random) == 0) {
        std::uniform_int_distribution<int> shift(-c.height / 2, c.height / 2);
        next = check.ShiftedRedraw(shift(random));
      } else if (one_in_twenty(random) == 0) {
        next.resize = Position{terminal_width(random), terminal_height(random)};
      } else if (one_in_twenty(random) == 0) {
        next.resize = Position{c.width, c.height};
      }
      SCOPED_TRACE(::testing::PrintToString(next.bytes));
      check.Apply(next);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, RendererRandomTest,
                         ::testing::Values(RandomCase{1, 1, 1}, RandomCase{2, 2, 2},
                                           RandomCase{5, 3, 3}, RandomCase{13, 4, 4},
                                           RandomCase{40, 10, 5}, RandomCase{80, 25, 6},
                                           RandomCase{7, 1, 7}, RandomCase{1, 6, 8}));

}  // namespace
}  // namespace matice::vt
