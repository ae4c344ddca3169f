// The renderer against a model of a real terminal: after every flush the
// terminal must show exactly what the cell model holds, keep whatever it
// showed before in the cells the program never drew, and have its cursor at
// the model's cursor, whatever the terminal does with LF.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/vt/renderer.h"
#include "fake_terminal.h"

namespace matice::vt {
namespace {

using testing::FakeTerminal;
using testing::LineFeed;

// Cells the program never drew must still show this, so a renderer that blanks or repaints them is
// caught.
constexpr std::string_view kBefore = "~";  // what the terminal showed before

struct Step {
  std::string bytes;
  // The clear comes before the bytes are written, within the same flush.
  bool clear_first = false;
};

struct Scenario {
  std::string name;
  int width;
  int height;
  // Column first, then row, both counted from 1.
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

// Steps are flushed one by one, so where a text is split matters: "abcde" fills a row of 5 and is
// checked before its line end arrives. PlaceholderBytes gives its length of 8 because the literal
// holds a zero byte, at which a plain C string would stop. BellIsNothing splits its literal
// because "\x07b" would be read as the single character 0x7b.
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
  };
  return scenarios;
}

// Each scenario runs with both glyph sets and both meanings of LF, since a terminal may or may not
// return to the first column on a line feed.
struct Variant {
  Glyphs glyphs;
  LineFeed line_feed;
};

// Keeps the cell model, the renderer and the fake terminal in step. All three start with the same
// size and cursor, and the terminal learns of changes only through the rendered bytes.
class RendererTerminalCheck {
 public:
  RendererTerminalCheck(int width, int height, Position cursor, Variant variant)
      : screen_(width, height, cursor),
        renderer_(width, height, cursor, variant.glyphs),
        terminal_(width, height, cursor, variant.line_feed, kBefore),
        glyphs_(variant.glyphs) {}

  void Apply(const Step& step) {
    if (step.clear_first) screen_.Clear();
    screen_.Write(step.bytes);
    // Render also records the model as sent, so its bytes must reach the terminal exactly once.
    // Another call before Receive would return nothing and the terminal would fall behind.
    const std::string bytes = renderer_.Render(screen_);
    terminal_.Receive(bytes);
    ExpectTerminalShowsTheModel();
    // Nothing changed since, so nothing to send.
    EXPECT_EQ(renderer_.Render(screen_), "");
  }

 private:
  // The ASSERT inside leaves only this function, at the first wrong cell. Apply still carries on,
  // so a caller that wants to stop has to ask for fatal failures itself.
  void ExpectTerminalShowsTheModel() {
    EXPECT_EQ(terminal_.faults(), std::vector<std::string>{});
    // A flush has to leave synchronized output off, or the terminal could go on holding back its
    // picture, and auto-wrap on, as it was before.
    EXPECT_FALSE(terminal_.synchronized());
    EXPECT_TRUE(terminal_.auto_wrap());
    for (int row = 1; row <= screen_.height(); ++row) {
      for (int column = 1; column <= screen_.width(); ++column) {
        const Cell& cell = screen_.at(column, row);
        // A cell drawn as a space must show the glyph of a space; one never drawn must still show
        // "~".
        const std::string expected(cell.drawn ? GlyphOf(cell.byte, glyphs_) : kBefore);
        ASSERT_EQ(terminal_.glyph(column, row), expected) << "column " << column << " row " << row;
      }
    }
    EXPECT_EQ(terminal_.cursor(), screen_.cursor());
    // After a character in the last column a terminal can hold the wrap back until the next
    // character. The cursor position alone does not reveal that state, so it is checked
    // separately.
    EXPECT_FALSE(terminal_.pending_wrap());
  }

  Screen screen_;
  Renderer renderer_;
  FakeTerminal terminal_;
  Glyphs glyphs_;
};

const Variant kVariants[] = {
    {Glyphs::kAsciiPlaceholders, LineFeed::kKeepsColumn},
    {Glyphs::kAsciiPlaceholders, LineFeed::kReturnsToStart},
    {Glyphs::kCodePage437, LineFeed::kKeepsColumn},
    {Glyphs::kCodePage437, LineFeed::kReturnsToStart},
};

class RendererScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(RendererScenarioTest, ShowsModel) {
  const Scenario& scenario = GetParam();
  for (const Variant& variant : kVariants) {
    // A fresh check for each variant, so that no drawn cells or cursor carry over from the
    // previous one.
    RendererTerminalCheck check(scenario.width, scenario.height, scenario.cursor, variant);
    for (const Step& step : scenario.steps) {
      SCOPED_TRACE(::testing::PrintToString(step.bytes));
      check.Apply(step);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RendererScenarioTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return info.param.name;
                         });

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

// Yields 0 to 24 bytes. About one in ten is drawn from all 256 values, the others from a short
// list in which CR, LF, backspace and bell are frequent, so that line ends and cursor moves come
// up often. An empty result is useful too: such a step must leave the terminal correct without new
// text.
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
  for (const Variant& variant : kVariants) {
    // Seeded anew for each variant, so all four get the same start cursor and the same steps.
    // Braced lists are evaluated from left to right, which fixes the order of the draws here and
    // in the steps below.
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int> column(1, c.width);
    std::uniform_int_distribution<int> row(1, c.height);
    std::uniform_int_distribution<int> one_in_twenty(0, 19);
    RendererTerminalCheck check(c.width, c.height, {column(random), row(random)}, variant);
    for (int step = 0; step < 80; ++step) {
      const Step next{RandomBytes(random), one_in_twenty(random) == 0};
      SCOPED_TRACE(::testing::PrintToString(next.bytes));
      check.Apply(next);
      // The terminal no longer matches the model after a fatal failure, and later steps would only
      // repeat the mismatch.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// The small windows reach the edges soonest: in 7x1 the only row is also the bottom one, in 1x6
// each character lands in the last column, and 1x1 combines both.
INSTANTIATE_TEST_SUITE_P(Windows, RendererRandomTest,
                         ::testing::Values(RandomCase{1, 1, 1}, RandomCase{2, 2, 2},
                                           RandomCase{5, 3, 3}, RandomCase{13, 4, 4},
                                           RandomCase{40, 10, 5}, RandomCase{80, 25, 6},
                                           RandomCase{7, 1, 7}, RandomCase{1, 6, 8}));

}  // namespace
}  // namespace matice::vt
