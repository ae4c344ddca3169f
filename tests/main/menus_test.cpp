/*
 * Plays whole sessions of the program with keys queued beforehand and checks the screen, the exit
 * status and the workspace afterwards. A test queues its input first, then calls Run, then reads
 * the transcript or the text since the last screen clear, and where needed globals such as POCET,
 * N and M3. A form feed in an expected text marks a screen clear. The first answer picks one or
 * two matrices, and for one matrix a second answer picks the view. Parameterised fixtures cover
 * refused start answers, refused keys and the menu entries.
 */
#include "main/menus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backend/core/pc_keyboard.h"
#include "support/screen_texts.h"
#include "support/workspace_test.h"

namespace matice {
namespace {

// The fixed screen texts are loaded once, so an expectation spells out just what the session adds
// to them.
const std::string kMenu1 = testing::ScreenText("menu1");
const std::string kMenu2 = testing::ScreenText("menu2");
const std::string kQuestions = testing::ScreenText("questions");
const std::string kViewQuestion = testing::ScreenText("view_question");

class ProgramTest : public testing::WorkspaceTest {
 protected:
  // Runs the whole program; its exit status (the end of the program is status 0).
  int Run() {
    // RunProgram may simply return, and Halt(0) then gives that ending a status too. A run that
    // yields no status becomes -1, which no test here expects.
    const auto status = ExitStatusOf([] {
      RunProgram();
      Halt(0);
    });
    return status.value_or(-1);
  }
};

TEST_F(ProgramTest, OneMatrixWithTheAugmentedView) {
  keys().TypeLine("1").TypeLine("0").Type("z");
  EXPECT_EQ(Run(), 0);
  // No dimension has been entered, so the display below the menu is a single line end.
  EXPECT_EQ(Transcript(), kQuestions + "1\n" + kViewQuestion + "0\n\f" + kMenu1 + "\n");
  // POCET holds the answer to the view question.
  EXPECT_EQ(POCET, 0);
}

TEST_F(ProgramTest, TheViewAnswerDecidesTheDisplay) {
  keys().TypeLine("1").TypeLine("0").Type("a").TypeLine("2").Type("z");
  EXPECT_EQ(Run(), 0);
  // Answer 0 adds the right-hand side, so dimension 2 shows two rows of three values. The text
  // since the last clear leaves out the questions and the earlier redraws.
  EXPECT_EQ(TextSinceClear(), kMenu1 + "  0.00  0.00  0.00\n  0.00  0.00  0.00\n\n");
}

TEST_F(ProgramTest, AnyOtherViewAnswerShowsTheSquareMatrix) {
  // 5 is a sample of a non-zero answer: the display is 2 by 2, and POCET keeps the 5 as typed.
  keys().TypeLine("1").TypeLine("5").Type("a").TypeLine("2").Type("z");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TextSinceClear(), kMenu1 + "  0.00  0.00\n  0.00  0.00\n\n");
  EXPECT_EQ(POCET, 5);
}

TEST_F(ProgramTest, TwoMatricesShowThreeEmptyMatrices) {
  keys().TypeLine("2").Type("z");
  EXPECT_EQ(Run(), 0);
  // Three line ends follow the menu, one for each empty matrix: the two operands and the result.
  EXPECT_EQ(Transcript(), kQuestions + "2\n\f" + kMenu2 + "\n\n\n");
}

// A first answer that counts as neither 1 nor 2. The name becomes part of the test name.
struct StartAnswerCase {
  const char* name;
  const char* answer;
};

class InvalidStartTest : public ProgramTest,
                         public ::testing::WithParamInterface<StartAnswerCase> {};

TEST_P(InvalidStartTest, RefusesAndEndsWithZero) {
  // The second line answers the wait for Enter after the refusal. Its x appears in the transcript,
  // which shows that the program waited before it ended.
  keys().TypeLine(GetParam().answer).TypeLine("x");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Transcript(), kQuestions + GetParam().answer + "\nNespravna volba\nx\n");
  // Nothing may be left in the queue, so the wait has consumed the whole line with its Enter.
  EXPECT_EQ(keys().pending_events(), 0u);
}

// 4294967299 is 2^32 + 3. Its low 32 bits are 3, so it is refused like a typed 3, while the
// transcript still shows all the digits.
INSTANTIATE_TEST_SUITE_P(, InvalidStartTest,
                         ::testing::Values(StartAnswerCase{"Three", "3"},
                                           StartAnswerCase{"Zero", "0"},
                                           StartAnswerCase{"Negative", "-1"},
                                           StartAnswerCase{"Low32BitsOfThree", "4294967299"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, Low32BitsOfTheFirstAnswerCount) {
  // 4294967297 is 2^32 + 1, which counts as 1 and opens the one-matrix mode. The next line is
  // therefore the answer to the view question.
  keys().TypeLine("4294967297").TypeLine("1").Type("z");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TextSinceClear(), kMenu1 + "\n");
}

TEST_F(ProgramTest, AMalformedStartAnswerEndsWithTheReport) {
  // A word is not a number: the run stops with status 217 and a text among the errors, whereas a
  // number out of range is refused on the screen and ends with 0.
  keys().TypeLine("jeden");
  EXPECT_EQ(Run(), 217);
  EXPECT_FALSE(keys().errors().empty());
}

// A key that the menu of the given mode does not accept, pressed once right after start-up.
struct InvalidKeyCase {
  const char* name;
  const char* start;  // the start-up answers, one per line
  KeyEvent key;
  const char* echo;  // what the wait for Enter shows before the Enter

  // GoogleTest finds this function by argument-dependent lookup and prints the case name instead
  // of the bytes of the struct.
  friend void PrintTo(const InvalidKeyCase& c, std::ostream* os) { *os << c.name; }
};

class InvalidKeyTest : public ProgramTest, public ::testing::WithParamInterface<InvalidKeyCase> {};

TEST_P(InvalidKeyTest, IsRefused) {
  const InvalidKeyCase& c = GetParam();
  // Splits the answers at blanks. "1 0" first queues 1 and leaves "0"; the next search finds no
  // blank, so 0 is queued whole and the empty rest ends the loop.
  for (std::string_view rest = c.start; !rest.empty();) {
    const std::size_t end = rest.find(' ');
    keys().TypeLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
  }
  // The empty line answers the wait after the refusal, and z then leaves the redrawn menu.
  keys().Press(c.key).TypeLine("").Type("z");
  EXPECT_EQ(Run(), 0);
  const std::string menu = std::string(c.start) == "2" ? kMenu2 + "\n\n\n" : kMenu1 + "\n";
  const std::string text = Transcript();
  // The form feeds on both sides tie the message to the menu drawn before the key and require a
  // fresh redraw after Enter.
  EXPECT_NE(text.find("\f" + menu + "Nespravna volba\n" + c.echo + "\n\f" + menu),
            std::string::npos)
      << text;
}

// Menu letters are lower case, so A and Z are refused. The letters i and j work in mode "1 0" but
// not with two matrices. A function or cursor key is refused once, and its scan code stays behind
// as a character that the wait for Enter then echoes: F1 has code 0x3B, which is ';', and cursor
// up has 0x48, which is 'H'.
INSTANTIATE_TEST_SUITE_P(
    , InvalidKeyTest,
    ::testing::Values(InvalidKeyCase{"UpperCase", "1 0", CharacterKey('A'), ""},
                      InvalidKeyCase{"Digit", "1 0", CharacterKey('1'), ""},
                      InvalidKeyCase{"Blank", "2", CharacterKey(' '), ""},
                      InvalidKeyCase{"OtherMenusLetter", "2", CharacterKey('i'), ""},
                      InvalidKeyCase{"OtherMenusLetterJ", "2", CharacterKey('j'), ""},
                      InvalidKeyCase{"UpperCaseZ", "2", CharacterKey('Z'), ""},
                      InvalidKeyCase{"FunctionKeyLeavesItsCode", "1 0",
                                     KeyEvent{.scan_code = pc::kF1}, ";"},
                      InvalidKeyCase{"CursorKeyLeavesItsCode", "2",
                                     KeyEvent{.scan_code = pc::kUp, .enhanced = true}, "H"}),
    [](const auto& info) { return info.param.name; });

// One menu entry, driven from its letter to the redraw that follows it.
struct MenuKeyCase {
  const char* name;
  const char* mode;    // "1 0", "1 5" or "2"
  const char* keys;    // typed after the dimension 2 was set, Enter as '\n'
  std::string screen;  // what the last redraw shows below the menu

  friend void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.name; }
};

class MenuKeyTest : public ProgramTest, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, ReachesItsEntry) {
  const MenuKeyCase& c = GetParam();
  const std::string mode = c.mode;
  keys().TypeLine(mode.substr(0, 1));
  // The two-matrix mode has no view question. For "1 5" the blank at index 1 is skipped and 5 is
  // sent.
  if (mode.size() > 1) keys().TypeLine(mode.substr(2));
  keys().Type("a").TypeLine("2");
  // The Enter key delivers a carriage return, code 13, so the line ends of the table are
  // translated.
  for (char key : std::string(c.keys)) keys().Press(CharacterKey(key == '\n' ? 13 : key));
  keys().Type("z");
  // A fixed tick count keeps the generated numbers repeatable; the cases that generate expect 13,
  // 4, 2 and 12.
  keys().SetTickCount(1000);
  EXPECT_EQ(Run(), 0);
  const std::string menu = mode == "2" ? kMenu2 : kMenu1;
  // Looking at the last redraw alone shows what an operation left in the workspace, not what it
  // printed on the way.
  EXPECT_EQ(TextSinceClear(), menu + c.screen);
}

// The scalar case ends with an extra Enter for its wait and shows the old matrix, since that
// operation changes a copy. Zeroing clears the 2 by 2 block and keeps the third column. Solve
// starts from (2 1 3)(1 1 2): the factor is 2/1, so the second row becomes 2-2, 1-2, 3-4, that is
// 0 -1 -1. Then x2 = 1, and the first right-hand side is left as 3 - 1*1 = 2.
INSTANTIATE_TEST_SUITE_P(
    One, MenuKeyTest,
    ::testing::Values(
        MenuKeyCase{"TypeIn", "1 5", "b1\n2\n3\n4\n", "  1.00  2.00\n  3.00  4.00\n\n"},
        MenuKeyCase{"Generate", "1 5", "c", " 13.00  4.00\n  2.00 12.00\n\n"},
        MenuKeyCase{"ScalarKeepsTheMatrix", "1 5", "b1\n2\n3\n4\nd1\n2\n\n",
                    "  1.00  2.00\n  3.00  4.00\n\n"},
        MenuKeyCase{"Transpose", "1 5", "b1\n2\n3\n4\ne", "  1.00  3.00\n  2.00  4.00\n\n"},
        MenuKeyCase{"Clockwise", "1 5", "b1\n2\n3\n4\nf", "  3.00  1.00\n  4.00  2.00\n\n"},
        MenuKeyCase{"CounterClockwise", "1 5", "b1\n2\n3\n4\ng", "  2.00  4.00\n  1.00  3.00\n\n"},
        MenuKeyCase{"Zero", "1 5", "b1\n2\n3\n4\nh", "  0.00  0.00\n  0.00  0.00\n\n"},
        MenuKeyCase{"TypeASystem", "1 0", "i1\n2\n3\n4\n5\n6\n",
                    "  1.00  2.00  3.00\n  4.00  5.00  6.00\n\n"},
        MenuKeyCase{"ZeroKeepsRightHandSide", "1 0", "i1\n2\n3\n4\n5\n6\nh",
                    "  0.00  0.00  3.00\n  0.00  0.00  6.00\n\n"},
        MenuKeyCase{"Solve", "1 0", "i2\n1\n3\n1\n1\n2\nj\n",
                    "  2.00  1.00  2.00\n  0.00 -1.00 -1.00\n\n"}),
    [](const auto& info) { return info.param.name; });

// Each screen lists the first matrix, the second and the result, in that order. The product has
// 1*5 + 2*7 = 19 at the top left and 3*5 + 4*7 = 43 below it. ZeroAll forms a product first, so
// that the third matrix also has something to clear.
INSTANTIATE_TEST_SUITE_P(
    Two, MenuKeyTest,
    ::testing::Values(MenuKeyCase{"TypeInTheFirst", "2", "b1\n2\n3\n4\n",
                                  "  1.00  2.00\n  3.00  4.00\n\n  0.00  0.00\n  0.00  0.00\n\n"
                                  "  0.00  0.00\n  0.00  0.00\n\n"},
                      MenuKeyCase{"GenerateTheFirst", "2", "c",
                                  " 13.00  4.00\n  2.00 12.00\n\n  0.00  0.00\n  0.00  0.00\n\n"
                                  "  0.00  0.00\n  0.00  0.00\n\n"},
                      MenuKeyCase{"TypeInTheSecond", "2", "d5\n6\n7\n8\n",
                                  "  0.00  0.00\n  0.00  0.00\n\n  5.00  6.00\n  7.00  8.00\n\n"
                                  "  0.00  0.00\n  0.00  0.00\n\n"},
                      MenuKeyCase{"GenerateTheSecond", "2", "e",
                                  "  0.00  0.00\n  0.00  0.00\n\n 13.00  4.00\n  2.00 12.00\n\n"
                                  "  0.00  0.00\n  0.00  0.00\n\n"},
                      MenuKeyCase{"Sum", "2", "b1\n2\n3\n4\nd5\n6\n7\n8\nf",
                                  "  1.00  2.00\n  3.00  4.00\n\n  5.00  6.00\n  7.00  8.00\n\n"
                                  "  6.00  8.00\n 10.00 12.00\n\n"},
                      MenuKeyCase{"Product", "2", "b1\n2\n3\n4\nd5\n6\n7\n8\ng",
                                  "  1.00  2.00\n  3.00  4.00\n\n  5.00  6.00\n  7.00  8.00\n\n"
                                  " 19.00 22.00\n 43.00 50.00\n\n"},
                      MenuKeyCase{"ZeroAll", "2", "b1\n2\n3\n4\nd5\n6\n7\n8\ngh",
                                  "  0.00  0.00\n  0.00  0.00\n\n  0.00  0.00\n  0.00  0.00\n\n"
                                  "  0.00  0.00\n  0.00  0.00\n\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramTest, TheDimensionLimitFollowsTheMode) {
  // 21 is the first value above the limit for two matrices. It is refused with the message and the
  // question is put again, so 20 follows without another a.
  keys().TypeLine("2").Type("a").TypeLine("21").TypeLine("20").Type("z");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(N, 20);
  EXPECT_NE(Transcript().find("Rozmer musi byt od 1 do 20\n"), std::string::npos);
}

// Infinities, NaNs and values near overflow through every operation: IEEE
// results on the screen, no trap, and the menu comes back each time.
TEST_F(ProgramTest, SpecialValuesThroughEveryOneMatrixOperation) {
  keys().TypeLine("1").TypeLine("0").Type("a").TypeLine("2");
  // Values are read row by row, right-hand side included: the first row is nan, inf, -inf and the
  // second 1e308, 1e308, -1e308.
  keys().Type("i").TypeLine("nan").TypeLine("inf").TypeLine("-inf").TypeLine("1e308");
  keys().TypeLine("1e308").TypeLine("-1e308");
  for (const char* operation : {"1", "2", "3", "4"}) {
    // Each round answers the operation, the coefficient and the wait for Enter; a missing line
    // would shift the input of all later rounds.
    keys().Type("d").TypeLine(operation).TypeLine("10").TypeLine("");
  }
  // Division by zero is refused, but the wait for Enter still follows and needs its line.
  keys().Type("d").TypeLine("4").TypeLine("0").TypeLine("");
  // The three turns need no further input, while each j waits for Enter. The second j works on the
  // system that the first one left behind.
  keys().Type("efgj").TypeLine("").Type("j").TypeLine("").Type("h").Type("z");
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(Transcript().find("+Inf"), std::string::npos);
  EXPECT_NE(Transcript().find("Nan"), std::string::npos);
}

TEST_F(ProgramTest, SpecialValuesThroughSumAndProduct) {
  keys().TypeLine("2").Type("a").TypeLine("2");
  keys().Type("b").TypeLine("1e308").TypeLine("1").TypeLine("nan").TypeLine("inf");
  keys().Type("d").TypeLine("10").TypeLine("-0").TypeLine("0").TypeLine("1");
  // The sum is formed first and then overwritten by the product, so the checks below see the
  // product.
  keys().Type("fgz");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(M3(1, 1), INFINITY) << "1e308 * 10 overflows";
  // 1e308 * -0 is -0, and adding 1 * 1 gives exactly 1.
  EXPECT_EQ(M3(1, 2), 1);
  EXPECT_TRUE(std::isnan(M3(2, 1))) << "inf * 0";
  // The last element is nan * -0 + inf * 1, which stays NaN. Values are padded to a width of six.
  EXPECT_NE(TextSinceClear().find("  +Inf  1.00\n   Nan   Nan\n"), std::string::npos);
}

TEST_F(ProgramTest, TheEndOfInputEndsWithStatusZero) {
  // The input runs out at the question for the dimension, which counts as a normal end.
  keys().TypeLine("2").Type("a");
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace matice
