#include "backend/posix/terminal_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/pc_keyboard.h"
#include "backend/vt/character_keys.h"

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

  // `on_read` is called at every read, before anything arrives.
  explicit ScriptedInput(std::vector<Arrival> arrivals, std::function<void()> on_read = {})
      : arrivals_(arrivals.begin(), arrivals.end()), on_read_(std::move(on_read)) {}

  Input Read(int timeout_ms, std::string& into) override {
    if (on_read_) on_read_();
    if (arrivals_.empty()) {
      if (timeout_ms < 0) return Input::kEnded;
      now_ms_ += timeout_ms;
      return Input::kTimedOut;
    }
    const Arrival& next = arrivals_.front();
    if (timeout_ms >= 0 && next.at_ms > now_ms_ + timeout_ms) {
      now_ms_ += timeout_ms;
      return Input::kTimedOut;
    }
    now_ms_ = std::max(now_ms_, next.at_ms);
    into += next.bytes;
    arrivals_.pop_front();
    return Input::kArrived;
  }

 private:
  std::deque<Arrival> arrivals_;
  std::function<void()> on_read_;
  int now_ms_ = 0;
};

using Arrivals = std::vector<ScriptedInput::Arrival>;

// A key stream and the input it reads through: `typed_ahead` came before
// it started, during the start-up, and with `answers_to_come` the
// start-up's answers are still expected, as after a start-up that stopped
// waiting for them.
struct Stream {
  Stream(Arrivals arrivals, const std::string& typed_ahead, bool answers_to_come,
         KeyStreamOptions options = {}, std::function<void()> on_read = {})
      : keys(std::make_unique<ScriptedInput>(std::move(arrivals), std::move(on_read)),
             Prepared(input, typed_ahead, answers_to_come), std::move(options)) {}

  static vt::TerminalInput& Prepared(vt::TerminalInput& input, const std::string& typed_ahead,
                                     bool answers_to_come) {
    if (answers_to_come) input.Expect(vt::Questions::kStartUp);
    input.Append(typed_ahead);
    return input;
  }

  // Every key until the input ends.
  std::vector<KeyEvent> AllKeys() {
    std::vector<KeyEvent> got;
    while (std::optional<KeyEvent> key = keys.Next()) got.push_back(*key);
    return got;
  }

  vt::TerminalInput input;
  TerminalKeys keys;
};

KeyEvent Char(char c) {
  return vt::CharacterKey(static_cast<std::uint8_t>(c));
}
KeyEvent Grey(std::uint8_t scan, std::uint8_t modifiers = 0) {
  return KeyEvent{.scan_code = scan, .enhanced = true, .modifiers = modifiers};
}
KeyEvent CtrlF3() {
  return KeyEvent{.scan_code = pc::kF1 + 2, .modifiers = kCtrl};
}

struct Case {
  std::string name;
  std::string typed_ahead;
  bool answers_to_come;
  Arrivals arrivals;
  std::vector<KeyEvent> keys;  // every key until the input ends
  int escape_delay_ms = kDefaultEscapeDelayMs;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TerminalKeysTest : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalKeysTest, DeliversKeys) {
  const Case& c = GetParam();
  Stream stream(c.arrivals, c.typed_ahead, c.answers_to_come,
                {.escape_delay_ms = c.escape_delay_ms});
  EXPECT_EQ(stream.AllKeys(), c.keys);
}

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
    // Answers that come after the start-up stopped waiting, whole or cut
    // by a slow link, never reach the keys; the keys around them do.
    {"LateAnswerWhole",
     "",
     true,
     {{100, "\x1b[3;7R\x1b[?62c"}, {150, "2\r"}},
     {Char('2'), Char('\r')}},
    {"LateAnswerCutAcrossStartUp",
     "\x1b[3;",
     true,
     {{60, "7R"}, {100, "2\r"}},
     {Char('2'), Char('\r')}},
    {"LateAnswerCutASecondLate",
     "",
     true,
     {{800, "\x1b[3;"}, {860, "7R"}, {900, "2\r"}},
     {Char('2'), Char('\r')}},
    {"EscJustBeforeALateAnswer",
     "",
     true,
     {{0, "7"}, {100, "\x1b"}, {110, "\x1b[3;7R"}, {400, "2\r"}},
     {Char('7'), vt::EscKey(), Char('2'), Char('\r')}},
    {"EscAndALateAnswerInOneRead", "", true, {{0, "\x1b\x1b[3;7R2"}}, {vt::EscKey(), Char('2')}},
    {"LateAttributesCut", "", true, {{0, "\x1b[?62;"}, {100, "22c"}, {150, "x"}}, {Char('x')}},
    {"AnswerStartThatNeverEnds", "", true, {{0, "\x1b[3;"}, {3000, "x"}}, {Char('x')}},
    {"TypedAheadEnterIsCR",
     TypedInLineMode("7\n"),
     false,
     {{0, "\n"}},
     {Char('7'), Char('\r'), Char('\n')}},
};

INSTANTIATE_TEST_SUITE_P(, TerminalKeysTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The keys whose bytes have all arrived come without a wait; the first of
// the rest comes from the next read that waits.
struct ArrivedCase {
  std::string name;
  std::vector<ScriptedInput::Arrival> arrivals;
  std::vector<KeyEvent> arrived;
  std::optional<KeyEvent> waited_for;
};

void PrintTo(const ArrivedCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrivedKeysTest : public ::testing::TestWithParam<ArrivedCase> {};

TEST_P(ArrivedKeysTest, ComeWithoutAWait) {
  const ArrivedCase& c = GetParam();
  Stream stream(c.arrivals, "", false);
  std::vector<KeyEvent> arrived;
  while (std::optional<KeyEvent> key = stream.keys.Arrived()) arrived.push_back(*key);
  EXPECT_EQ(arrived, c.arrived);
  EXPECT_EQ(stream.keys.Next(), c.waited_for);
}

INSTANTIATE_TEST_SUITE_P(
    , ArrivedKeysTest,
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
  const char* escdelay;
  int delay_ms;
};

class EscapeDelayTest : public ::testing::TestWithParam<DelayRow> {};

TEST_P(EscapeDelayTest, ReadsMilliseconds) {
  EXPECT_EQ(EscapeDelayMs(GetParam().escdelay), GetParam().delay_ms);
}

INSTANTIATE_TEST_SUITE_P(
    , EscapeDelayTest,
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

TEST(TypedInLineModeTest, EveryLineFeedBecomesEnter) {
  EXPECT_EQ(TypedInLineMode("2\na2\n\x1b[A"), "2\ra2\r\x1b[A");
}

// Under the kitty protocol: every key event, releases too, until the input
// ends. ESCDELAY=0 has no say there: the protocol's Esc needs no wait.
std::vector<KeyEvent> KittyKeys(Arrivals arrivals) {
  Stream stream(std::move(arrivals), "", false,
                {.escape_delay_ms = 0, .protocol = KeyProtocol::kKitty});
  return stream.AllKeys();
}

KeyEvent Released(KeyEvent event) {
  event.down = false;
  return event;
}

TEST(KittyTerminalKeysTest, EscThenADigitAtOnceAreTwoKeys) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[27u\x1b[50u"}}), (std::vector{vt::EscKey(), Char('2')}));
}

TEST(KittyTerminalKeysTest, ReleasesAreKeyEvents) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[97u"}, {100, "\x1b[97;1:3u"}}),
            (std::vector{Char('a'), Released(Char('a'))}));
}

TEST(KittyTerminalKeysTest, ASequenceCutByTheReadIsJoined) {
  EXPECT_EQ(KittyKeys({{0, "\x1b[9"}, {1, "7u"}}), std::vector{Char('a')});
}

TEST(KittyTerminalKeysTest, KeysBeforeTheProtocolStayClassic) {
  Stream stream({}, "x\x1b[D", false, {.protocol = KeyProtocol::kKitty});
  EXPECT_EQ(stream.keys.Next(), Char('x'));
  EXPECT_EQ(stream.keys.Next(), Grey(pc::kLeft));
}

// A late answer to the start-up's flags query: the terminal speaks the
// kitty protocol after all. It is switched on then, once, and whether
// releases are reported comes from the answer to the query after the push.
class LateFlagsAnswerTest : public ::testing::Test {
 protected:
  Stream& Started(Arrivals arrivals) {
    stream_.emplace(std::move(arrivals), "", true, KeyStreamOptions{.push_kitty_flags = [this] {
                      ++pushes_;
                      stream_->input.Expect(vt::Questions::kFlagsInForce);
                    }});
    return *stream_;
  }
  int pushes_ = 0;

 private:
  std::optional<Stream> stream_;
};

constexpr char kLateStartUpAnswers[] = "\x1b[1;1R\x1b[?0u\x1b[?62c";

TEST_F(LateFlagsAnswerTest, SwitchesTheProtocolOn) {
  Stream& stream =
      Started({{100, kLateStartUpAnswers}, {150, "\x1b[?31u\x1b[?62c"}, {200, "\x1b[27u\x1b[50u"}});
  EXPECT_EQ(stream.AllKeys(), (std::vector{vt::EscKey(), Char('2')}));
  EXPECT_EQ(pushes_, 1);
  EXPECT_EQ(stream.keys.protocol(), KeyProtocol::kKitty);
  EXPECT_TRUE(stream.keys.ReportsKeyReleases());
}

TEST_F(LateFlagsAnswerTest, ReleasesCountOnceTheirAnswerCame) {
  Stream& stream = Started({{100, kLateStartUpAnswers},
                            {150, "\x1b[97u"},
                            {200, "\x1b[?31u\x1b[?62c"},
                            {250, "\x1b[98u"}});
  EXPECT_EQ(stream.keys.Next(), Char('a'));
  EXPECT_FALSE(stream.keys.ReportsKeyReleases());
  EXPECT_EQ(stream.keys.Next(), Char('b'));
  EXPECT_TRUE(stream.keys.ReportsKeyReleases());
}

TEST_F(LateFlagsAnswerTest, ATerminalWithoutReleasesKeepsThemOff) {
  Stream& stream = Started({{100, kLateStartUpAnswers}, {150, "\x1b[?1u\x1b[?62c"}});
  stream.AllKeys();
  EXPECT_EQ(pushes_, 1);
  EXPECT_FALSE(stream.keys.ReportsKeyReleases());
}

TEST_F(LateFlagsAnswerTest, ClassicKeysBeforeItStayClassic) {
  Stream& stream = Started({{0, "\x1b[D"}, {100, kLateStartUpAnswers}, {150, "x"}});
  EXPECT_EQ(stream.AllKeys(), (std::vector{Grey(pc::kLeft), Char('x')}));
}

// A paste or a broken link may bring a megabyte of one sequence: the keys
// it holds stay few whatever arrives, and the sequence is passed over up to
// its final byte, or up to a byte that belongs to no sequence (a CR here).
struct FloodRow {
  std::string name;
  KeyProtocol protocol;
  std::string start;
  std::string repeated;  // arrives in reads of 4 KiB, a megabyte in all
  std::string end;
  std::vector<KeyEvent> keys;
};

void PrintTo(const FloodRow& row, std::ostream* os) {
  *os << row.name;
}

Arrivals Flood(const FloodRow& row) {
  constexpr std::size_t kRead = 4096;
  std::string piece;
  while (piece.size() < kRead) piece += row.repeated;
  Arrivals arrivals{{0, row.start}};
  for (int i = 1; i <= (1 << 20) / static_cast<int>(kRead); ++i) arrivals.push_back({i, piece});
  arrivals.push_back({1000, row.end});
  return arrivals;
}

class FloodedKeysTest : public ::testing::TestWithParam<FloodRow> {};

TEST_P(FloodedKeysTest, HoldsFewBytes) {
  const FloodRow& row = GetParam();
  std::size_t most_held = 0;
  Stream* stream = nullptr;
  Stream flooded(Flood(row), "", false, {.protocol = row.protocol},
                 [&] { most_held = std::max(most_held, stream->input.size()); });
  stream = &flooded;
  EXPECT_EQ(flooded.AllKeys(), row.keys);
  EXPECT_LE(most_held, vt::kLongestSequence);
}

INSTANTIATE_TEST_SUITE_P(
    , FloodedKeysTest,
    ::testing::Values(
        FloodRow{"UnendedCsi", KeyProtocol::kClassic, "\x1b[", ";", "\r", {Char('\r')}},
        FloodRow{"EndedCsi", KeyProtocol::kClassic, "\x1b[", "1;", "~x", {Char('x')}},
        FloodRow{"KittyParameters", KeyProtocol::kKitty, "\x1b[", ";", "ux", {Char('x')}},
        FloodRow{"UnendedSs3", KeyProtocol::kClassic, "\x1bO", "5", "\r", {Char('\r')}}),
    [](const auto& info) { return info.param.name; });

TEST(KeyFloodTest, TenThousandEscsAreTenThousandEscKeys) {
  Stream stream({{0, std::string(10000, '\x1b')}}, "", false);
  EXPECT_EQ(stream.AllKeys(), std::vector<KeyEvent>(10000, vt::EscKey()));
}

// What was typed during a stop, in the shell's line mode, is taken as
// typed: its LF was Enter. A Ctrl+J typed after the continue stays Ctrl+J.
TEST(TypedWhileStoppedTest, EnterIsEnter) {
  Stream stream({{0, "1"}, {100, "2\n3\n"}}, "", false);
  EXPECT_EQ(stream.keys.Next(), Char('1'));
  stream.keys.TypedWhileStopped(3);
  EXPECT_EQ(stream.AllKeys(), (std::vector{Char('2'), Char('\r'), Char('3'), Char('\n')}));
}

}  // namespace
}  // namespace matice::posix
