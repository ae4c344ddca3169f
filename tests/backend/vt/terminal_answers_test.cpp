/*
 * Checks how a terminal's answers are told apart from the keys that arrive in the same stream.
 * ReadTerminalAnswers is tested on whole strings, and TerminalInput on input that comes in pieces.
 * For the latter a batch of questions is announced with Expect, bytes go in through Append, and
 * the keys come out through keys and Consume, with PassAnswer stepping over each answer between
 * them. The device attributes answer closes a batch, and a report that arrives after that is a
 * key. The tables share the two empty optionals and the helpers that drain an input.
 */
#include "backend/vt/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace matice::vt {
namespace {

struct Row {
  std::string name;
  std::string input;
  // The terminal reports the row first and Position holds the column first, so \x1b[5;1R becomes
  // Position{1, 5}.
  std::optional<Position> cursor;
  std::optional<int> flags;
  // True once the device attributes answer has come, even if it is the only one: a terminal may
  // leave the other questions unanswered.
  bool complete;
  // Whatever was not taken as an answer, byte for byte, including an answer that is cut off at the
  // end.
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

// Named so that the tables show which answer is absent; the tables for input in pieces use them
// too.
constexpr std::optional<Position> kNoCursor;
constexpr std::optional<int> kNoFlags;

// KeysBetween shows the sorting: a, b and c stand around three answers and come out as abc. Once
// one cursor report is taken, a second such as \x1b[1;5R stays input, since some terminals send
// that form for F3 with a modifier. After the device attributes answer nothing more is taken, so
// \x1b[?7u is kept behind xy.
INSTANTIATE_TEST_SUITE_P(
    , TerminalAnswersTest,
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
        Row{"SecondReportIsAKey", "\x1b[5;1R\x1b[1;5R\x1b[?62c", Position{1, 5}, kNoFlags, true,
            "\x1b[1;5R"},
        Row{"ZeroRowIsNoReport", "\x1b[0;1R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[0;1R"},
        Row{"ZeroColumn", "\x1b[5;0R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[5;0R"},
        Row{"RWithOneNumber", "\x1b[5R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[5R"},
        Row{"PrivateReport", "\x1b[?5;1;1R\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?5;1;1R"},
        Row{"TwoFlags", "\x1b[?1;2u\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?1;2u"},
        Row{"RxvtKeyKept", "\x1b[2$\x1b[5;1R\x1b[?62c", Position{1, 5}, kNoFlags, true, "\x1b[2$"},
        Row{"HugeNumberIsNoAnswer", "\x1b[?123456u\x1b[?62c", kNoCursor, kNoFlags, true,
            "\x1b[?123456u"},
        Row{"SubParametersAreKeys", "\x1b[?1:2c\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?1:2c"},
        Row{"DeleteIsNoFinalByte", "\x1b[?6\x7f\x1b[?62c", kNoCursor, kNoFlags, true,
            "\x1b[?6\x7f"},
        Row{"OtherFinalIsAKey", "\x1b[?0n\x1b[?62c", kNoCursor, kNoFlags, true, "\x1b[?0n"},
        Row{"LongCursorFormIsKeys", "\x1b[" + std::string(300, '1') + ";1R\x1b[?62c", kNoCursor,
            kNoFlags, true, "\x1b[" + std::string(300, '1') + ";1R"},
        Row{"LoneEscKept", "\x1b", kNoCursor, kNoFlags, false, "\x1b"}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace matice::vt

namespace matice::vt {
namespace {

// All the keys of `input`, across the answers taken out of them.
std::string AllKeys(TerminalInput& input) {
  std::string keys;
  for (;;) {
    keys += input.keys();
    // keys() ends where the next answer begins, so this takes just the keys in front of it.
    input.Consume(input.keys().size());
    if (!input.answer_follows()) return keys;
    // Without this step the answer would stay at the front, keys() would stay empty and the loop
    // would not end.
    input.PassAnswer();
  }
}

struct PiecesRow {
  std::string name;
  std::vector<std::string> pieces;  // as the reads bring them
  // All keys in their order, with the answers between them taken out.
  std::string keys;
  std::optional<Position> cursor;
  std::optional<int> flags;
  // Whether the batch was closed by a device attributes answer. A cursor alone can be taken
  // without that.
  bool complete;
};

void PrintTo(const PiecesRow& c, std::ostream* os) {
  *os << c.name;
}

class AnswerPiecesTest : public testing::TestWithParam<PiecesRow> {};

TEST_P(AnswerPiecesTest, TakesOutAnswers) {
  const PiecesRow& row = GetParam();
  TerminalInput input;
  // Has to come before the bytes: a report that arrives while no batch is open counts as a key, as
  // CursorAfterBatchIsAKey shows.
  input.Expect(Questions::kStartUp);
  // Nothing is read between the pieces, so an answer has to be recognised across the calls to
  // Append.
  for (const std::string& piece : row.pieces) input.Append(piece);
  std::optional<Position> cursor;
  std::optional<int> flags;
  // Gives the answers that have come even while the batch is still open. The device attributes
  // answer is among them too, and is passed over here because it carries neither value.
  for (const Answer& answer : input.TakeAnswers(Questions::kStartUp)) {
    if (answer.kind == Answer::Kind::kCursor) cursor = answer.cursor;
    if (answer.kind == Answer::Kind::kKeyboardFlags) flags = answer.flags;
  }
  EXPECT_EQ(cursor, row.cursor);
  EXPECT_EQ(flags, row.flags);
  EXPECT_EQ(!input.Expects(Questions::kStartUp), row.complete);
  // Taking the answers must leave the keys as they were, so they are drained last.
  EXPECT_EQ(AllKeys(input), row.keys);
}

// Cuts the bytes into strings of one character, the hardest split for an answer: "ab" becomes "a"
// and "b".
std::vector<std::string> EveryByte(std::string_view bytes) {
  std::vector<std::string> pieces;
  for (char c : bytes) pieces.emplace_back(1, c);
  return pieces;
}

// In CursorInTwoPieces, \x1b[3; and 7R2 join into row 3, column 7, and the 2 is left as a key.
// KeyCutLikeAnAnswer begins the same way, but its ~ makes the whole sequence a key, so both pieces
// must come back. In EscJustBefore the first Esc is a key of its own, as a second one starts the
// answer.
INSTANTIATE_TEST_SUITE_P(
    , AnswerPiecesTest,
    testing::Values(
        PiecesRow{"CursorInTwoPieces", {"\x1b[3;", "7R2"}, "2", Position{7, 3}, kNoFlags, false},
        PiecesRow{"EveryByteApart", EveryByte("\x1b[3;7R\x1b[?0u\x1b[?62;22c"), "", Position{7, 3},
                  0, true},
        PiecesRow{
            "KeysAroundThePieces", {"a\x1b[3", ";7", "Rb"}, "ab", Position{7, 3}, kNoFlags, false},
        PiecesRow{"EscJustBefore",
                  {"7\x1b", "\x1b[3;7R", "2"},
                  "7\x1b"
                  "2",
                  Position{7, 3},
                  kNoFlags,
                  false},
        PiecesRow{"KeyCutLikeAnAnswer", {"\x1b[1;", "5~"}, "\x1b[1;5~", kNoCursor, kNoFlags, false},
        PiecesRow{"AttributesInPieces", {"\x1b[?62;", "22c", "x"}, "x", kNoCursor, kNoFlags, true},
        PiecesRow{"CursorAfterBatchIsAKey",
                  {"\x1b[?62c", "\x1b[1;5R"},
                  "\x1b[1;5R",
                  kNoCursor,
                  kNoFlags,
                  true}),
    [](const testing::TestParamInfo<PiecesRow>& info) { return info.param.name; });

TEST(TerminalInputTest, AnAnswerEndsTheKeysBeforeIt) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append("\x1b\x1b[3;7R5");
  // Only the first Esc shows: the second belongs to the answer, and the 5 stays behind it until
  // the answer is passed.
  EXPECT_EQ(input.keys(), "\x1b");
  EXPECT_TRUE(input.answer_follows());
}

TEST(TerminalInputTest, TheStartOfAnAnswerIsHeldUntilGivenUp) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append("\x1b");
  EXPECT_FALSE(input.holds_answer_start());  // the Esc key, until more comes
  input.Append("[3;");
  EXPECT_TRUE(input.holds_answer_start());
  // Turns the held bytes into keys for good. The 7R that follows can't complete the answer any
  // more, so all six bytes come out as input and the batch stays open.
  input.GiveUpAnswerStart();
  EXPECT_FALSE(input.holds_answer_start());
  input.Append("7R");
  EXPECT_EQ(AllKeys(input), "\x1b[3;7R");
  EXPECT_TRUE(input.Expects(Questions::kStartUp));
}

// Where the start of an answer is what the keys hold, it waits for its rest.
struct HeldRow {
  std::string name;
  std::string input;
  // True only if the unfinished answer is the first thing in the input. Behind a key or a whole
  // answer it is false, because there is something to read before it.
  bool held;
};

void PrintTo(const HeldRow& c, std::ostream* os) {
  *os << c.name;
}

class AnswerStartTest : public testing::TestWithParam<HeldRow> {};

TEST_P(AnswerStartTest, IsHeld) {
  const HeldRow& row = GetParam();
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append(row.input);
  EXPECT_EQ(input.holds_answer_start(), row.held);
}

INSTANTIATE_TEST_SUITE_P(
    , AnswerStartTest,
    testing::Values(HeldRow{"Introducer", "\x1b[", true}, HeldRow{"Row", "\x1b[3", true},
                    HeldRow{"Column", "\x1b[3;7", true}, HeldRow{"PrivateForm", "\x1b[?6", true},
                    HeldRow{"LoneEsc", "\x1b", false}, HeldRow{"KeySequence", "\x1b[A", false},
                    HeldRow{"WholeAnswer", "\x1b[3;7R", false},
                    HeldRow{"BehindKeys", "a\x1b[3", false},
                    HeldRow{"BehindAnAnswer", "\x1b[?0u\x1b[3", false}),
    [](const testing::TestParamInfo<HeldRow>& info) { return info.param.name; });

TEST(TerminalInputTest, PassesAnAnswerAfterTheKeysBeforeIt) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append("a\x1b[?62c");
  // The a is still unread, so the answer can't be passed yet; passing it now would put it ahead of
  // an earlier key.
  EXPECT_FALSE(input.PassAnswer().has_value());
  input.Consume(1);
  EXPECT_TRUE(input.PassAnswer().has_value());
  // The one answer is gone, and asking again gives nothing rather than the same answer twice.
  EXPECT_FALSE(input.PassAnswer().has_value());
}

// Keys read by the thousand, while an answer is held or waits to be passed
// behind them: what comes after them keeps its order and its bytes.
struct ManyKeysRow {
  std::string name;
  std::string first;  // after the keys
  std::string rest;
  // With AnswerStartHeld, \x1b[3 and ;7Rb join after the keys are gone, which reads as
  // <\x1b[3;7R>b.
  std::string read;  // after the keys, each answer passed shown in <>
};

void PrintTo(const ManyKeysRow& c, std::ostream* os) {
  *os << c.name;
}

class ManyKeysReadTest : public testing::TestWithParam<ManyKeysRow> {};

// Everything `input` holds, keys as they are and answers in <>.
std::string ReadAll(TerminalInput& input) {
  // Drains like AllKeys but keeps each answer's bytes, so an answer that moved past a key would
  // show.
  std::string read;
  for (;;) {
    read += input.keys();
    input.Consume(input.keys().size());
    if (!input.answer_follows()) return read;
    if (const std::optional<Answer> answer = input.PassAnswer()) read += "<" + answer->bytes + ">";
  }
}

TEST_P(ManyKeysReadTest, RestComesInOrder) {
  const ManyKeysRow& row = GetParam();
  const std::string keys(5000, 'a');
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append(keys + row.first);
  // Only the front is compared, since the held start of an answer may stand behind the 5000 keys.
  ASSERT_EQ(input.keys().substr(0, keys.size()), keys);
  // Removes exactly the keys, so what followed them has to survive a large removal from the front
  // before the rest is appended.
  input.Consume(keys.size());
  input.Append(row.rest);
  EXPECT_EQ(ReadAll(input), row.read);
}

INSTANTIATE_TEST_SUITE_P(
    , ManyKeysReadTest,
    testing::Values(ManyKeysRow{"AnswerStartHeld", "\x1b[3", ";7Rb", "<\x1b[3;7R>b"},
                    ManyKeysRow{"AnswerTakenOut", "\x1b[?0ub", "", "<\x1b[?0u>b"}),
    [](const testing::TestParamInfo<ManyKeysRow>& info) { return info.param.name; });

// What each batch sends: its questions, then the device attributes query,
// which every terminal answers.
struct QueriesRow {
  std::string name;
  Questions questions;
  std::string queries;
};

void PrintTo(const QueriesRow& c, std::ostream* os) {
  *os << c.name;
}

class QueriesTest : public testing::TestWithParam<QueriesRow> {};

TEST_P(QueriesTest, AskInThisOrder) {
  EXPECT_EQ(QueriesOf(GetParam().questions), GetParam().queries);
}

// \x1b[6n asks for the cursor, \x1b[?u for the keyboard flags and \x1b[c for the device
// attributes. The last must stay last: its answer is the sign that no other answer of the batch is
// still to come.
INSTANTIATE_TEST_SUITE_P(
    , QueriesTest,
    testing::Values(QueriesRow{"StartUp", Questions::kStartUp, "\x1b[6n\x1b[?u\x1b[c"},
                    QueriesRow{"FlagsInForce", Questions::kFlagsInForce, "\x1b[?u\x1b[c"},
                    QueriesRow{"AttributesOnly", Questions::kAttributesOnly, "\x1b[c"}),
    [](const testing::TestParamInfo<QueriesRow>& info) { return info.param.name; });

// Two batches are open at once, and each device attributes answer closes the older one. So the
// flags 0 belong to the start-up batch and 31 to the second, though both answers look alike.
TEST(TerminalInputTest, BatchesAreAnsweredInTheirOrder) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Expect(Questions::kFlagsInForce);
  input.Append("\x1b[?0u\x1b[?62c\x1b[?31u\x1b[?62c");
  const std::vector<Answer> start_up = input.TakeAnswers(Questions::kStartUp);
  const std::vector<Answer> in_force = input.TakeAnswers(Questions::kFlagsInForce);
  // Two answers, the flags and the device attributes: the terminal gave no cursor here. The
  // assertion also guards the indexing below.
  ASSERT_EQ(start_up.size(), 2u);
  EXPECT_EQ(start_up[0].flags, 0);
  ASSERT_EQ(in_force.size(), 2u);
  EXPECT_EQ(in_force[0].flags, 31);
  EXPECT_EQ(in_force[0].bytes, "\x1b[?31u");
  EXPECT_FALSE(input.Expects(Questions::kFlagsInForce));
}

// What is owed at the end decides whether the program waits for the rest.
struct OwedRow {
  const char* name;
  const char* arrived;
  // True while any batch still lacks its device attributes answer, so with two batches expected
  // one such answer is not enough.
  bool owes;
  // True from the first answer of any kind; keys do not count, which tells a silent terminal from
  // a slow one.
  bool answered;
};

class OwedAnswersTest : public testing::TestWithParam<OwedRow> {};

TEST_P(OwedAnswersTest, TellsWhatIsOwed) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Expect(Questions::kAttributesOnly);
  input.Append(GetParam().arrived);
  EXPECT_EQ(input.owes_answers(), GetParam().owes);
  EXPECT_EQ(input.has_answered(), GetParam().answered);
}

// FirstBatch closes the start-up batch but still owes the attributes of the second; only the
// second \x1b[?62c in BothBatches settles everything.
INSTANTIATE_TEST_SUITE_P(
    , OwedAnswersTest,
    testing::Values(OwedRow{"Silent", "", true, false}, OwedRow{"KeysOnly", "2\r", true, false},
                    OwedRow{"CursorOnly", "\x1b[3;7R", true, true},
                    OwedRow{"FirstBatch", "\x1b[3;7R\x1b[?62c", true, true},
                    OwedRow{"BothBatches", "\x1b[3;7R\x1b[?62c\x1b[?62c", false, true}),
    [](const testing::TestParamInfo<OwedRow>& info) { return std::string(info.param.name); });

// A megabyte of an answer, in the pieces a terminal's reads bring: it holds
// no more than the longest answer at any time, and an answer too long to
// be one is dropped as it comes, ended or not.
struct LongRow {
  std::string name;
  std::string start;
  // Repeated whole until a piece has at least 4096 bytes: "1;" gives 4096 and "12;" gives 4098.
  std::string repeated;
  std::string end;
  // Being overlong does not stop a device attributes answer from closing the batch, while overlong
  // flags leave it open, as they would at normal length.
  bool complete;
};

void PrintTo(const LongRow& c, std::ostream* os) {
  *os << c.name;
}

class LongAnswerTest : public testing::TestWithParam<LongRow> {};

TEST_P(LongAnswerTest, HoldsLittle) {
  const LongRow& row = GetParam();
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  std::string piece;
  while (piece.size() < 4096) piece += row.repeated;
  input.Append(row.start);
  std::size_t most_held = 0;
  // With pieces of 4096 bytes this makes 256 rounds, none of which completes the answer.
  for (std::size_t sent = 0; sent < (1u << 20); sent += piece.size()) {
    input.Append(piece);
    // Measured after each piece, because a size taken at the end would miss a buffer that grew and
    // was emptied again.
    most_held = std::max(most_held, input.size());
  }
  input.Append(row.end);
  EXPECT_LE(most_held, kLongestAnswer);
  EXPECT_EQ(!input.Expects(Questions::kStartUp), row.complete);
  // The dropped bytes must not turn up as keys, or the program would read a megabyte of digits as
  // typing.
  EXPECT_EQ(AllKeys(input), "");
}

// In CutByTheNextAnswer the overlong answer has no final byte; the Esc of the next one ends it,
// and that answer is still read and closes the batch.
INSTANTIATE_TEST_SUITE_P(
    , LongAnswerTest,
    testing::Values(LongRow{"Attributes", "\x1b[?", "1;", "c", true},
                    LongRow{"CutByTheNextAnswer", "\x1b[?", "1;", "\x1b[?62c", true},
                    LongRow{"Unended", "\x1b[?", "12;", "", false},
                    LongRow{"UnendedFlags", "\x1b[?", "9", "u", false}),
    [](const testing::TestParamInfo<LongRow>& info) { return info.param.name; });

// The output asks where the cursor stood whenever it needs it: known from
// the moment the answer is whole, and still after the key stream passed it.
TEST(TerminalInputTest, KeepsTheStartUpCursor) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append("2\x1b[3;");
  // The report is cut after its row, so there is no position yet, not even half of one.
  EXPECT_EQ(input.start_up_cursor(), std::nullopt);
  input.Append("7R\x1b[?62c");
  EXPECT_EQ(input.start_up_cursor(), (Position{7, 3}));
  // Takes the 2 in front of the cursor report; until then PassAnswer would return nothing.
  input.Consume(input.keys().size());
  ASSERT_TRUE(input.PassAnswer());
  EXPECT_EQ(input.start_up_cursor(), (Position{7, 3}));
  // A cursor report typed later is a key.
  input.Append("\x1b[1;1R");
  // The batch is closed by now, so \x1b[1;1R must not replace the position kept from start-up.
  EXPECT_EQ(input.start_up_cursor(), (Position{7, 3}));
}

// The device attributes answer closes the batch without a cursor, so the report behind it is a key
// and the position stays unknown rather than becoming {5, 5}.
TEST(TerminalInputTest, NoStartUpCursorWhenNotTold) {
  TerminalInput input;
  input.Expect(Questions::kStartUp);
  input.Append("\x1b[?62c\x1b[5;5R");
  EXPECT_FALSE(input.Expects(Questions::kStartUp));
  EXPECT_EQ(input.start_up_cursor(), std::nullopt);
}

}  // namespace
}  // namespace matice::vt
