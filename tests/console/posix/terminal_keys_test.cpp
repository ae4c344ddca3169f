/*
 * Feeds timed bytes to TerminalKeys and checks which key events come out. The scripted input moves
 * its clock only inside Read, so escape delays are tested without real waiting and with the same
 * result on each run. The tables cover waiting reads, reads of keys already there, and the parsing
 * of the delay setting. The last tests use the kitty protocol, where a key has its own complete
 * sequence and releases are reported too.
 */
#include "console/posix/terminal_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/core/pc_keyboard.h"
#include "console/vt/character_keys.h"

namespace matice::posix {
namespace {

// Bytes that arrive at given times on a clock of the test's own. A read
// waits for the next arrival if it comes within the timeout, and otherwise
// lets the whole timeout pass.
class ScriptedInput final : public ByteInput {
 public:
  struct Arrival {
    int at_ms;
    std::string bytes;
  };

  explicit ScriptedInput(std::vector<Arrival> arrivals)
      : arrivals_(arrivals.begin(), arrivals.end()) {}

  // A negative timeout waits without limit, so with no arrivals left it can only report the end of
  // input. A timeout of zero or more never reports the end; it just times out.
  Input Read(int timeout_ms, std::string& into) override {
    if (arrivals_.empty()) {
      if (timeout_ms < 0) return Input::kEnded;
      now_ms_ += timeout_ms;
      return Input::kTimedOut;
    }
    const Arrival& next = arrivals_.front();
    // With the clock at 0 and a timeout of 100, an arrival at 60 is delivered and moves the clock
    // to 60. One at 150 times out, leaves the clock at 100 and stays queued for a later read.
    if (timeout_ms >= 0 && next.at_ms > now_ms_ + timeout_ms) {
      now_ms_ += timeout_ms;
      return Input::kTimedOut;
    }
    // An arrival may already be overdue when it is read, and the clock must not run backwards to
    // its time.
    now_ms_ = std::max(now_ms_, next.at_ms);
    into += next.bytes;
    arrivals_.pop_front();
    return Input::kArrived;
  }

 private:
  std::deque<Arrival> arrivals_;
  int now_ms_ = 0;
};

KeyEvent Char(char c) {
  // Where char is signed, bytes from 0x80 up are negative; the cast keeps them in 0 to 255.
  return vt::CharacterKey(static_cast<std::uint8_t>(c));
}
// The separate cursor keys share their scan codes with the numeric pad, and the enhanced flag
// tells the two apart.
KeyEvent Grey(std::uint8_t scan, std::uint8_t modifiers = 0) {
  return KeyEvent{.scan_code = scan, .enhanced = true, .modifiers = modifiers};
}
// F1 to F10 have consecutive scan codes, so F3 is F1 plus 2. Terminals send Ctrl+F3 as ESC [1;5R,
// which reads the same as a cursor report for row 1, column 5. That is why the cases about late
// answers expect this key.
KeyEvent CtrlF3() {
  return KeyEvent{.scan_code = pc::kF1 + 2, .modifiers = kCtrl};
}

struct Case {
  std::string name;
  std::string typed_ahead;
  // True when a cursor report may still be on its way. The first sequence of that form is then
  // dropped, even if a typed key came before it, and the next one counts as a key again.
  bool answer_may_follow;
  std::vector<ScriptedInput::Arrival> arrivals;
  std::vector<KeyEvent> keys;  // every key until the input ends
  int escape_delay_ms = kDefaultEscapeDelayMs;
};

class TerminalKeysTest : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalKeysTest, DeliversKeys) {
  const Case& c = GetParam();
  TerminalKeys keys(std::make_unique<ScriptedInput>(c.arrivals), c.typed_ahead, c.answer_may_follow,
                    c.escape_delay_ms);
  std::vector<KeyEvent> got;
  while (std::optional<KeyEvent> key = keys.Next()) got.push_back(*key);
  EXPECT_EQ(got, c.keys);
}

// The gaps of 20 and 60 ms lie on either side of the default delay: after 20 ms "[D" still joins
// the Esc into Left, after 60 ms it comes as Esc, '[' and 'D'. A default moved past either gap
// breaks these rows. The rows that end in 100 or 0 set their own delay. In the last row only the
// typed-ahead line feed becomes CR; the one read from the input stays a line feed.
const Case kCases[] = {
    {"OneByte", "", false, {{0, "x"}}, {Char('x')}},
    {"BytesOfOneRead", "", false, {{0, "ab"}}, {Char('a'), Char('b')}},
    {"TypedAheadComesFirst", "1", false, {{0, "2"}}, {Char('1'), Char('2')}},
    {"SequenceInOneRead", "", false, {{0, "\x1b[D"}}, {Grey(pc::kLeft)}},
    {"SequenceSplitWithinTheWait", "", false, {{0, "\x1b"}, {20, "[D"}}, {Grey(pc::kLeft)}},
    {"LoneEscAfterTheWait", "", false, {{0, "\x1b"}, {500, "a"}}, {vt::EscKey(), Char('a')}},
    {"SequenceSplitBeyondTheWait",
     "",
     false,
     {{0, "\x1b"}, {60, "[D"}},
     {vt::EscKey(), Char('['), Char('D')}},
    {"AltLetter", "", false, {{0, "\x1bx"}}, {vt::AltCharacterKey('x')}},
    {"UnknownSequenceIsSwallowed", "", false, {{0, "\x1b[99x"}, {5, "a"}}, {Char('a')}},
    {"LateCursorAnswerIsDropped", "", true, {{0, "\x1b[12;40R"}, {5, "a"}}, {Char('a')}},
    {"LateAnswerAfterATypedKey",
     "",
     true,
     {{0, "a"}, {5, "\x1b[3;1R"}, {10, "b"}},
     {Char('a'), Char('b')}},
    {"OnlyOneLateAnswerIsDropped", "", true, {{0, "\x1b[1;5R\x1b[1;5R"}}, {CtrlF3()}},
    {"WithoutALateAnswerItIsAKey", "", false, {{0, "\x1b[1;5R"}}, {CtrlF3()}},
    {"NothingOnceInputEnds", "", false, {}, {}},
    {"SplitWithinALongerDelay", "", false, {{0, "\x1b"}, {60, "[D"}}, {Grey(pc::kLeft)}, 100},
    {"LoneEscAfterALongerDelay",
     "",
     false,
     {{0, "\x1b"}, {150, "a"}},
     {vt::EscKey(), Char('a')},
     100},
    {"NoDelayMakesEveryEscAlone",
     "",
     false,
     {{0, "\x1b"}, {1, "[D"}},
     {vt::EscKey(), Char('['), Char('D')},
     0},
    {"TypedAheadEnterIsCR",
     TypedInLineMode("7\n"),
     false,
     {{0, "\n"}},
     {Char('7'), Char('\r'), Char('\n')}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeysTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The keys whose bytes have all arrived come without a wait; the first of
// the rest comes from the next read that waits.
struct ArrivedCase {
  std::string name;
  std::vector<ScriptedInput::Arrival> arrivals;
  std::vector<KeyEvent> arrived;
  // Empty when the input ends with no key left to deliver.
  std::optional<KeyEvent> waited_for;
};

void PrintTo(const ArrivedCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrivedKeysTest : public ::testing::TestWithParam<ArrivedCase> {};

TEST_P(ArrivedKeysTest, ComeWithoutAWait) {
  const ArrivedCase& c = GetParam();
  TerminalKeys keys(std::make_unique<ScriptedInput>(c.arrivals), "");
  std::vector<KeyEvent> arrived;
  while (std::optional<KeyEvent> key = keys.Arrived()) arrived.push_back(*key);
  EXPECT_EQ(arrived, c.arrived);
  // Next has to follow the loop on the same object, because an unfinished sequence is kept between
  // the calls. For "a", ESC and then "[D" at 20 ms, the loop yields only 'a', and Next joins the
  // held ESC with the rest into Left.
  EXPECT_EQ(keys.Next(), c.waited_for);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ArrivedKeysTest,
    ::testing::Values(
        ArrivedCase{"APaste",
                    {{0, "12345"}},
                    {Char('1'), Char('2'), Char('3'), Char('4'), Char('5')},
                    std::nullopt},
        ArrivedCase{"ASequenceAmongThem",
                    {{0, "x\x1b[Dy"}},
                    {Char('x'), Grey(pc::kLeft), Char('y')},
                    std::nullopt},
        ArrivedCase{
            "ASequenceStillComing", {{0, "a\x1b"}, {20, "[D"}}, {Char('a')}, Grey(pc::kLeft)},
        ArrivedCase{"AKeyStillComing", {{0, "a"}, {50, "b"}}, {Char('a')}, Char('b')},
        ArrivedCase{"ALoneEscAfterItsWait", {{0, "\x1b"}, {500, "a"}}, {}, vt::EscKey()}),
    [](const auto& info) { return info.param.name; });

struct DelayRow {
  const char* name;
  // Null stands for a variable that is not set.
  const char* escdelay;
  int delay_ms;
};

class EscapeDelayTest : public ::testing::TestWithParam<DelayRow> {};

TEST_P(EscapeDelayTest, ReadsMilliseconds) {
  EXPECT_EQ(EscapeDelayMs(GetParam().escdelay), GetParam().delay_ms);
}

// Text that is not wholly digits gives the default, not its numeric start: "100ms" does not count
// as 100. Zero is a valid delay and differs from an empty value. A number of 20 digits gives the
// maximum instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Values, EscapeDelayTest,
    ::testing::Values(DelayRow{"Unset", nullptr, kDefaultEscapeDelayMs},
                      DelayRow{"Empty", "", kDefaultEscapeDelayMs},
                      DelayRow{"Milliseconds", "250", 250}, DelayRow{"Zero", "0", 0},
                      DelayRow{"LeadingZeros", "0075", 75},
                      DelayRow{"Negative", "-5", kDefaultEscapeDelayMs},
                      DelayRow{"Word", "fast", kDefaultEscapeDelayMs},
                      DelayRow{"TrailingJunk", "100ms", kDefaultEscapeDelayMs},
                      DelayRow{"TooLong", "99999999999999999999", kMaxEscapeDelayMs},
                      DelayRow{"AtTheLimit", "10000", kMaxEscapeDelayMs}),
    [](const auto& info) { return std::string(info.param.name); });

// In line mode the terminal driver usually hands Enter over as a line feed, while the key reader
// expects CR. Other bytes, such as those of an escape sequence, pass unchanged.
TEST(TypedInLineModeTest, EveryLineFeedBecomesEnter) {
  EXPECT_EQ(TypedInLineMode("2\na2\n\x1b[A"), "2\ra2\r\x1b[A");
}

// Under the kitty protocol: every key event, releases too, until the input
// ends. ESCDELAY=0 has no say there: the protocol's Esc needs no wait.
std::vector<KeyEvent> KittyKeys(std::vector<ScriptedInput::Arrival> arrivals) {
  TerminalKeys keys(std::make_unique<ScriptedInput>(std::move(arrivals)), "", false, 0,
                    KeyProtocol::kKitty);
  std::vector<KeyEvent> got;
  while (std::optional<KeyEvent> key = keys.Next()) got.push_back(*key);
  return got;
}

KeyEvent Released(KeyEvent event) {
  event.down = false;
  return event;
}

// 27 and 50 are the character codes of Esc and '2'. In the classic form an ESC with a character
// right behind it would be read as Alt plus that character.
TEST(KittyTerminalKeysTest, EscThenADigitAtOnceAreTwoKeys) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[27u\x1b[50u"}}), (std::vector{vt::EscKey(), Char('2')}));
}

// In "97;1:3" the 1 means no modifiers and the 3 marks a release. A sequence without an event type
// is a press.
TEST(KittyTerminalKeysTest, ReleasesAreKeyEvents) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[97u"}, {100, "\x1b[97;1:3u"}}),
            (std::vector{Char('a'), Released(Char('a'))}));
}

// The cut falls inside the number: "9" and "7u" must join to 97, the code of 'a', although the
// escape delay is 0.
TEST(KittyTerminalKeysTest, ASequenceCutByTheReadIsJoined) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[9"}, {1, "7u"}}), std::vector{Char('a')});
}

// Bytes typed ahead were sent before the terminal switched protocols, so they need the classic
// parser even when the reader is set to kitty.
TEST(KittyTerminalKeysTest, KeysTypedBeforeTheProtocolKeepTheirClassicForm) {
  TerminalKeys keys(std::make_unique<ScriptedInput>(std::vector<ScriptedInput::Arrival>{}),
                    "x\x1b[D", false, kDefaultEscapeDelayMs, KeyProtocol::kKitty);
  EXPECT_EQ(keys.Next(), Char('x'));
  EXPECT_EQ(keys.Next(), Grey(pc::kLeft));
}

}  // namespace
}  // namespace matice::posix
