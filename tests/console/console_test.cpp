/*
 * Runs the console functions for text output, line and key input, random numbers and program exit
 * against scripted keys, and checks results, screen cells, transcript and flushes. A test queues
 * its keys before it calls a reading function, because a script that runs out counts as the end of
 * input and ends the program with status 0. Calls expected to end the program go through
 * ExitStatusOf, which hands the status back so that the test can still inspect the screen and the
 * report.
 */
#include "console/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "backend/core/pc_keyboard.h"
#include "support/scripted_console.h"

namespace matice {
namespace {

using testing::ScriptedConsoleTest;

class ConsoleTest : public ScriptedConsoleTest {};

TEST_F(ConsoleTest, WritesIntegersWithoutPadding) {
  WriteInteger(-5);
  WriteInteger(0);
  WriteText(' ');
  WriteInteger(INT64_MIN);
  // The leading "-50" is -5 followed directly by 0, so any padding between the two would show
  // here.
  EXPECT_EQ(Rows().at(0), "-50 -9223372036854775808");
}

TEST_F(ConsoleTest, LineEndIsCarriageReturnAndLineFeed) {
  WriteText("ab");
  WriteLineEnd();
  EXPECT_EQ(keys().transcript(), "ab\r\n");
  EXPECT_EQ(screen().cursor(), (Position{1, 2}));
}

TEST_F(ConsoleTest, ReadSkipsEmptyAndBlankLinesUntilAToken) {
  keys().TypeLine("").TypeLine("   ").TypeLine("7");
  EXPECT_EQ(ReadIntegerLine(), 7);
  EXPECT_EQ(screen().cursor(), (Position{1, 4})) << "each Enter moves one row down";
  // The three typed blanks of the second line compare as an empty row, and the blank row 4 under
  // the cursor is not listed.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"", "", "7"}));
}

TEST_F(ConsoleTest, ReadDiscardsTheRestOfTheLine) {
  keys().TypeLine("12 34").TypeLine("56");
  // If the rest of the line were kept, the second read would give 34 instead of 56.
  EXPECT_EQ(ReadIntegerLine(), 12);
  EXPECT_EQ(ReadIntegerLine(), 56);
}

// The keys form "1", line feed, "2", Enter: the first read stops at the line feed, so the 2 behind
// it is left for the second read although only one Enter was typed.
TEST_F(ConsoleTest, ALineFeedTypedIntoTheLineEndsTheDiscarding) {
  keys().Type("1").Press(CharacterKey(10)).TypeLine("2");
  EXPECT_EQ(ReadIntegerLine(), 1);
  EXPECT_EQ(ReadIntegerLine(), 2);
  EXPECT_EQ(keys().pending_events(), 0u);
}

TEST_F(ConsoleTest, ReadsReals) {
  keys().TypeLine("  -2.5e1 x");
  EXPECT_EQ(ReadRealLine(), -25.0);
}

// Were the 12 kept in the line buffer, the read would give 125.
TEST_F(ConsoleTest, EscRemovesTheLineFromTheWindowAndTheBuffer) {
  keys().Type("12").Press(CharacterKey(27)).TypeLine("5");
  EXPECT_EQ(ReadIntegerLine(), 5);
  EXPECT_EQ(Rows().at(0), "5");
}

TEST_F(ConsoleTest, BackspaceAfterLeftDoesNothing) {
  keys().Type("12").PressKey(pc::kLeft, true).Press(CharacterKey(8)).TypeLine("");
  EXPECT_EQ(ReadIntegerLine(), 12);
  EXPECT_EQ(Rows().at(0), "12");
}

TEST_F(ConsoleTest, CtrlZIsIgnored) {
  keys().Type("4").Press(CharacterKey(26)).TypeLine("2");
  EXPECT_EQ(ReadIntegerLine(), 42);
}

TEST_F(ConsoleTest, TheLimitOfALineShowsOnTheScreen) {
  // On rows of 80 columns, 254 bytes fill three rows (240) and 14 cells of the fourth. The 9 is
  // the 255th key, so its cell stays blank.
  keys().Type(std::string(254, '1')).Type("9").TypeLine("");
  const auto status = ExitStatusOf([] { ReadIntegerLine(); });
  EXPECT_EQ(status, 217) << "254 ones are far outside the 64-bit range";
  EXPECT_EQ(screen().at(14, 4).byte, '1') << "254 bytes end in column 14 of row 4";
  EXPECT_EQ(screen().at(15, 4).byte, ' ') << "the 255th key is not echoed";
}

TEST_F(ConsoleTest, WaitForEnterDiscardsAWholeLine) {
  keys().TypeLine("anything 1.5").TypeLine("3");
  WaitForEnter();
  EXPECT_EQ(ReadIntegerLine(), 3);
}

// The first read ends at the line feed and leaves "junk" with its Enter unread. WaitForEnter uses
// up that remainder; if it wanted a fresh line it would swallow the 2.
TEST_F(ConsoleTest, WaitForEnterTakesTheRestOfAnUnreadLine) {
  keys().Type("1").Press(CharacterKey(10)).TypeLine("junk").TypeLine("2");
  EXPECT_EQ(ReadIntegerLine(), 1);
  WaitForEnter();
  EXPECT_EQ(ReadIntegerLine(), 2);
}

TEST_F(ConsoleTest, FunctionKeyGivesZeroThenItsCodeAtOnce) {
  keys().PressKey(pc::kF1);
  EXPECT_EQ(ReadKey(), 0);
  // One key press yields two bytes: the event is already gone after the 0, and the 59 is held for
  // the next ReadKey.
  EXPECT_EQ(keys().pending_events(), 0u);
  EXPECT_EQ(ReadKey(), 59);
}

TEST_F(ConsoleTest, APendingCodeIsTypedIntoTheNextLine) {
  keys().PressKey(pc::kF1).TypeLine("");
  EXPECT_EQ(ReadKey(), 0);
  WaitForEnter();
  // The held code 59 is the character ';', which the line input takes and echoes like a typed key.
  EXPECT_EQ(Rows().at(0), ";");
}

TEST_F(ConsoleTest, OutputIsFlushedBeforeWaitingForAKey) {
  keys().Type("a");
  WriteText("prompt");
  const int before = keys().flushes();
  ReadKey();
  EXPECT_EQ(keys().flushes(), before + 1);
}

// A paste is answered with one write, when the program next waits; keys
// typed one by one are each shown before the next is waited for.
TEST_F(ConsoleTest, KeysThatArriveTogetherAreShownAtOnce) {
  WriteLine("prompt");
  keys().Arrive("12345678901234567890").TypeLine("");
  WaitForEnter();
  // Each entry is the whole transcript at one flush. The first wait shows the prompt, the second,
  // for the Enter, shows all twenty digits at once; the line end after Enter is not flushed
  // because no further wait follows.
  EXPECT_EQ(keys().flushed(),
            (std::vector<std::string>{"prompt\r\n", "prompt\r\n12345678901234567890"}));
}

TEST_F(ConsoleTest, KeysTypedOneByOneAreEachShown) {
  keys().Type("12").TypeLine("");
  WaitForEnter();
  EXPECT_EQ(keys().flushed(), (std::vector<std::string>{"", "1", "12"}));
}

TEST_F(ConsoleTest, EndOfInputEndsTheProgramWithStatusZero) {
  EXPECT_EQ(ExitStatusOf([] { ReadKey(); }), 0);
  EXPECT_EQ(ExitStatusOf([] { ReadIntegerLine(); }), 0);
}

TEST_F(ConsoleTest, ClearBlanksTheWindowAndHomesTheCursor) {
  WriteText("abc\r\ndef");
  ClrScr();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(screen().cursor(), (Position{1, 1}));
}

TEST_F(ConsoleTest, RandomizeSeedsFromTheClock) {
  // A fixed tick count makes the draws repeatable; the expected list holds only for this seed and
  // this range of 20.
  keys().SetTickCount(1000);
  Randomize();
  std::vector<int> draws;
  for (int i = 0; i < 10; ++i) draws.push_back(Random(20));
  EXPECT_EQ(draws, (std::vector<int>{13, 4, 2, 12, 19, 0, 9, 7, 17, 16}));
}

TEST_F(ConsoleTest, HaltEndsWithItsStatus) {
  EXPECT_EQ(ExitStatusOf([] { Halt(3); }), 3);
}

// `real` selects the reading function, which matters because "1.5" and "1e3" are malformed only as
// integers.
struct MalformedCase {
  const char* name;
  const char* line;
  bool real;

  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedNumberTest : public ScriptedConsoleTest,
                            public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedNumberTest, EndsWith217) {
  keys().TypeLine(GetParam().line).TypeLine("5");
  // The lambda needs no capture, since GetParam is a static member.
  const auto status = ExitStatusOf([] {
    if (GetParam().real) {
      ReadRealLine();
    } else {
      ReadIntegerLine();
    }
  });
  EXPECT_EQ(status, 217);
  // std::regex rather than MatchesRegex: GoogleTest's own regular expressions
  // on Windows know no brackets, braces or groups.
  const std::regex report(
      "An unhandled exception occurred at \\$[0-9A-F]{16}:\r\n"
      "EInOutError: Invalid input\r\n"
      "(  \\$[0-9A-F]{16}\r\n)+"
      "\r\n");
  EXPECT_TRUE(std::regex_match(keys().errors(), report)) << keys().errors();
  // The two events left are the 5 and its Enter, so the malformed line was consumed up to and
  // including its own Enter.
  EXPECT_EQ(keys().pending_events(), 2u) << "the next line is never read";
  EXPECT_EQ(screen().cursor(), (Position{1, 2})) << "the report starts below the typed line";
}

INSTANTIATE_TEST_SUITE_P(, MalformedNumberTest,
                         ::testing::Values(MalformedCase{"IntegerWithLetters", "12abc", false},
                                           MalformedCase{"IntegerWithPoint", "1.5", false},
                                           MalformedCase{"IntegerWithExponent", "1e3", false},
                                           MalformedCase{"RealWithComma", "1,5", true},
                                           MalformedCase{"RealEndingInE", "1e", true}),
                         [](const auto& info) { return info.param.name; });

// TEST_F default-constructs its fixture, so other constructor arguments for the scripted console
// need a class of their own.
class AltCompositionTest : public ScriptedConsoleTest {
 protected:
  AltCompositionTest() : ScriptedConsoleTest(80, 25, true) {}
};

// The keypad digits build a decimal number while Alt is held, 6 * 10 + 5 = 65, and the closing
// event, Alt's release, delivers it as one key.
TEST_F(AltCompositionTest, AltWithKeypadSixAndFiveGivesA) {
  keys()
      .PressKey(pc::kAltKey, false, kLeftAlt)
      .PressKey(pc::kRight, false, kLeftAlt)
      .PressKey(pc::kKeypad5, false, kLeftAlt)
      .Press(KeyEvent{.down = false, .scan_code = pc::kAltKey});
  EXPECT_EQ(ReadKey(), 65);
}

}  // namespace
}  // namespace matice
