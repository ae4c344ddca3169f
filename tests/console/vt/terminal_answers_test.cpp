#include "console/vt/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace matice::vt {
namespace {

struct Row {
  std::string name;
  std::string input;
  std::optional<Position> cursor;
  std::optional<int> flags;
  bool complete;
  std::string typed_ahead;
};

void PrintTo(const Row& c, std::ostream* os) {
  *os << c.name;
}

class TerminalAnswersTest : public testing::TestWithParam<Row> {};

TEST_P(TerminalAnswersTest, ReadsTheAnswers) {
  const Row& row = GetParam();
  const TerminalAnswers answers = ReadTerminalAnswers(row.input);
  EXPECT_EQ(answers.cursor, row.cursor);
  EXPECT_EQ(answers.keyboard_flags, row.flags);
  EXPECT_EQ(answers.complete, row.complete);
  EXPECT_EQ(answers.typed_ahead, row.typed_ahead);
}

constexpr std::optional<Position> kNoCursor;
constexpr std::optional<int> kNoFlags;

INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalAnswersTest,
    testing::Values(
        // kitty, foot, WezTerm: all three answers.
        Row{"Kitty", "\x1b[5;1R\x1b[?0u\x1b[?62;c", Position{1, 5}, 0, true, ""},
        Row{"FlagsAlreadyPushed", "\x1b[2;3R\x1b[?31u\x1b[?62;22c", Position{3, 2}, 31, true, ""},
        // xterm, VTE, tmux, screen, the Linux console: no flags.
        Row{"Xterm", "\x1b[24;80R\x1b[?64;1;2;6;9;15;18;21;22c", Position{80, 24}, kNoFlags, true,
            ""},
        Row{"LinuxConsole", "\x1b[1;1R\x1b[?6c", Position{1, 1}, kNoFlags, true, ""},
        Row{"OnlyTheSentinel", "\x1b[?1;2c", kNoCursor, kNoFlags, true, ""},
        // Answers still on their way.
        Row{"CursorOnly", "\x1b[5;1R", Position{1, 5}, kNoFlags, false, ""},
        Row{"FlagsCutOff", "\x1b[5;1R\x1b[?3", Position{1, 5}, kNoFlags, false, "\x1b[?3"},
        Row{"SentinelCutOff", "\x1b[5;1R\x1b[?0u\x1b[?62", Position{1, 5}, 0, false, "\x1b[?62"},
        Row{"IntroducerOnly", "\x1b[5;1R\x1b[", Position{1, 5}, kNoFlags, false, "\x1b["},
        Row{"Nothing", "", kNoCursor, kNoFlags, false, ""},
        // Keys typed meanwhile stay input, in their order.
        Row{"KeysBetween", "a\x1b[5;1Rb\x1b[?0uc\x1b[?62c", Position{1, 5}, 0, true, "abc"},
        Row{"KeySequenceBefore", "\x1b[A\x1b[5;1R\x1b[?62c", Position{1, 5}, kNoFlags, true,
            "\x1b[A"},
        Row{"KeysAfterTheSentinel", "\x1b[5;1R\x1b[?62cxy\x1b[?7u", Position{1, 5}, kNoFlags, true,
            "xy\x1b[?7u"},
        Row{"SecondCursorReportIsAKey", "\x1b[5;1R\x1b[1;5R\x1b[?62c", Position{1, 5}, kNoFlags,
            true, "\x1b[1;5R"},
        Row{"ZeroRowIsNoReport", "\x1b[0;1R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[0;1R"},
        Row{"ZeroColumn", "\x1b[5;0R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[5;0R"},
        Row{"RWithOneNumber", "\x1b[5R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[5R"},
        Row{"PrivateReport", "\x1b[?5;1;1R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?5;1;1R"},
        Row{"TwoFlags", "\x1b[?1;2u\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?1;2u"},
        Row{"RxvtKeyKept", "\x1b[2$\x1b[5;1R\x1b[?62c", Position{1, 5}, kNoFlags, true, "\x1b[2$"},
        Row{"HugeNumberIsNoAnswer", "\x1b[?123456u\x1b[?62c", kNoCursor, kNoFlags, true,
            "\x1b[?123456u"},
        Row{"LoneEscKept", "\x1b", kNoCursor, kNoFlags, false, "\x1b"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt
