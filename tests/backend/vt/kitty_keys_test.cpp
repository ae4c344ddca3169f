/*
 * Checks DecodeKittyKey, which reads keys sent under the kitty keyboard protocol as well as the
 * classic forms. One table gives the expected step for single inputs, and a second one compares a
 * kitty sequence with the classic bytes of the same key. The remaining tests decode longer streams
 * step by step and pass the events on: to KeyReader, to see which bytes a program would read, or
 * to AltKeys, to see which Alt key an event is credited to. Both keep state between events, so the
 * order of the stream matters there.
 */
#include "backend/vt/kitty_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/core/key_reader.h"
#include "backend/core/pc_keyboard.h"
#include "decode_rows.h"

namespace matice::vt {
namespace {

using namespace pc;
using namespace decode_rows;

// Turns an expected press into the release of the same key: character, scan code and modifiers
// stay as they are. The event is a copy, so the one passed in is not changed.
KeyEvent Up(KeyEvent event) {
  event.down = false;
  return event;
}

// A main-block key is sent as ESC [ code:shifted ; modifiers:event ; text u, with most fields
// optional. The modifier number is one more than a sum of bits, where 64 is Caps Lock and 128 is
// Num Lock. So 66 is 65, Caps Lock and Shift, which cancel out for a letter and give a small a,
// while the bracket key still gives {. 131 is 130, Num Lock and Alt. The event number is 1 for a
// press, 2 for a repeat and 3 for a release; a repeat is expected as another press.
const std::vector<Case>& Cases() {
  // Keypad digits have codes of their own, so 57399 is 0 with or without the Num Lock bit, and the
  // keypad's cursor keys come as other codes. The same bytes may mean something else than in the
  // classic table: ESC [ 29 ~ is Shift+F6 there but is ignored here. A key outside ASCII is
  // ignored even if the terminal adds a base key, as in 1092::97. The 99999999999 row is too large
  // for a 32-bit integer and must be ignored too, not wrapped around into some valid code.
  static const std::vector<Case> cases = {
      // Keys of the main block, with the text the terminal reports or without.
      Key("Letter", "\x1b[97u", Char('a', 30)),
      Key("ShiftText", "\x1b[97;2;65u", Char('A', 30, kShift)),
      Key("ShiftAlternate", "\x1b[97:65;2u", Char('A', 30, kShift)),
      Key("ShiftOnly", "\x1b[97;2u", Char('A', 30, kShift)),
      Key("ShiftDigitText", "\x1b[49:33;2;33u", Char('!', 2, kShift)),
      Key("ShiftSlashOnly", "\x1b[47;2u", Char('?', kSlash, kShift)),
      Key("CapsLock", "\x1b[97;65u", Char('A', 30)),
      Key("CapsLockShift", "\x1b[97;66u", Char('a', 30, kShift)),
      Key("CapsLockDigit", "\x1b[49;65u", Char('1', 2)),
      Key("CapsLockBracket", "\x1b[91;65u", Char('[', 26)),
      Key("CapsShiftBracket", "\x1b[91;66u", Char('{', 26, kShift)),
      Key("ShiftedBeyondAscii", "\x1b[51:167;2;167u", Char('#', 4, kShift)),
      Key("ShiftSpace", "\x1b[32;2u", Char(' ', kSpace, kShift)),
      Key("ZeroModifiers", "\x1b[97;0u", Char('a', 30)),
      Key("CtrlLetter", "\x1b[97;5u", Char(1, 30, kCtrl)),
      Key("CtrlC", "\x1b[99;5u", Char(3, 46, kCtrl)),
      Key("CtrlShiftLetter", "\x1b[122;6u", Char(26, 44, kCtrl | kShift)),
      Key("CtrlBracket", "\x1b[91;5u", Char(27, 26, kCtrl)),
      Key("CtrlTwo", "\x1b[50;5u", Char(0, 3, kCtrl)),
      Key("CtrlOne", "\x1b[49;5u", Char(0, 2, kCtrl)),
      Key("AltLetter", "\x1b[97;3u", Char('a', 30, kAlt)),
      Key("AltShiftLetter", "\x1b[97:65;4;65u", Char('A', 30, kAlt | kShift)),
      Key("AltDigit", "\x1b[50;3u", Char('2', 3, kAlt)),
      Key("Space", "\x1b[32u", Char(' ', kSpace)),
      Key("CtrlSpace", "\x1b[32;5u", Char(' ', kSpace, kCtrl)),
      Key("SuperIsNotHeld", "\x1b[97;9u", Char('a', 30)),
      Key("NumLockIsNotHeld", "\x1b[97;129u", Char('a', 30)),
      Key("Repeat", "\x1b[97;1:2u", Char('a', 30)),
      Key("Release", "\x1b[97;1:3u", Up(Char('a', 30))),
      Key("PressSaidSo", "\x1b[97;1:1u", Char('a', 30)),
      // The C0 keys.
      Key("Esc", "\x1b[27u", Char(27, kEsc)),
      KeyOf("EscThenDigit", "\x1b[27u\x1b[50u", Char(27, kEsc), 5),
      Key("Enter", "\x1b[13u", Char(13, kEnter)),
      Key("CtrlEnter", "\x1b[13;5u", Char(10, kEnter, kCtrl)),
      Key("Tab", "\x1b[9u", Char(9, kTab)),
      Key("ShiftTab", "\x1b[9;2u", Plain(kTab, kShift)),
      Key("CtrlTab", "\x1b[9;5u", Plain(kTab, kCtrl)),
      Key("Backspace", "\x1b[127u", Char(8, kBackspace)),
      Key("CtrlBackspace", "\x1b[127;5u", Char(127, kBackspace, kCtrl)),
      // The keypad, with Num Lock and without.
      Key("KeypadZero", "\x1b[57399u", Char('0', kInsert)),
      Key("KeypadFive", "\x1b[57404;129u", Char('5', kKeypad5)),
      Key("KeypadNine", "\x1b[57408u", Char('9', kPageUp)),
      Key("AltKeypadThree", "\x1b[57402;131u", Char('3', kPageDown, kAlt)),
      Key("CtrlKeypadFive", "\x1b[57404;5u", Plain(kKeypad5, kCtrl)),
      Key("KeypadPoint", "\x1b[57409u", Char('.', kDelete)),
      Key("KeypadSlash", "\x1b[57410u",
          KeyEvent{.character = '/', .scan_code = kSlash, .enhanced = true}),
      Key("KeypadStar", "\x1b[57411u", Char('*', 55)),
      Key("KeypadMinus", "\x1b[57412u", Char('-', 74)),
      Key("KeypadPlus", "\x1b[57413u", Char('+', 78)),
      Key("KeypadEnter", "\x1b[57414u",
          KeyEvent{.character = 13, .scan_code = kEnter, .enhanced = true}),
      Key("KeypadLeft", "\x1b[57417u", Plain(kLeft)),
      Key("KeypadHome", "\x1b[57423u", Plain(kHome)),
      Key("KeypadDelete", "\x1b[57426u", Plain(kDelete)),
      Key("KeypadBegin", "\x1b[57427u", Plain(kKeypad5)),
      Key("KeypadBeginTilde", "\x1b[57427~", Plain(kKeypad5)),
      Key("KeypadBeginLetter", "\x1b[E", Plain(kKeypad5)),
      // The grey cursor block.
      Key("Up", "\x1b[A", Grey(kUp)),
      Key("Down", "\x1b[B", Grey(kDown)),
      Key("Right", "\x1b[C", Grey(kRight)),
      Key("Left", "\x1b[D", Grey(kLeft)),
      Key("Home", "\x1b[H", Grey(kHome)),
      Key("End", "\x1b[F", Grey(kEnd)),
      Key("CtrlUp", "\x1b[1;5A", Grey(kUp, kCtrl)),
      Key("AltLeftRepeat", "\x1b[1;3:2D", Grey(kLeft, kAlt)),
      Key("UpRelease", "\x1b[1;1:3A", Up(Grey(kUp))),
      Key("Insert", "\x1b[2~", Grey(kInsert)),
      Key("ShiftDelete", "\x1b[3;2~", Grey(kDelete, kShift)),
      Key("DeleteRelease", "\x1b[3;1:3~", Up(Grey(kDelete))),
      Key("PageUp", "\x1b[5~", Grey(kPageUp)),
      Key("PageDown", "\x1b[6~", Grey(kPageDown)),
      Key("HomeTilde", "\x1b[7~", Grey(kHome)),
      Key("EndTilde", "\x1b[8~", Grey(kEnd)),
      // Function keys.
      Key("F1", "\x1b[P", Plain(F(1))),
      Key("ShiftF1", "\x1b[1;2P", Plain(F(1), kShift)),
      Key("F1Tilde", "\x1b[11~", Plain(F(1))),
      Key("F2", "\x1b[Q", Plain(F(2))),
      Key("F3", "\x1b[13~", Plain(F(3))),
      Key("CtrlF3", "\x1b[1;5R", Plain(F(3), kCtrl)),
      Key("F4", "\x1b[S", Plain(F(4))),
      Key("F5", "\x1b[15~", Plain(F(5))),
      Key("F6", "\x1b[17~", Plain(F(6))),
      Key("F10", "\x1b[21~", Plain(F(10))),
      Key("AltF11", "\x1b[23;3~", Plain(F(11), kAlt)),
      Key("F12", "\x1b[24~", Plain(F(12))),
      // The modifier and lock keys themselves.
      Key("LeftAltPress", "\x1b[57443;3u", Plain(kAltKey, kAlt)),
      Key("LeftAltRelease", "\x1b[57443;1:3u", Up(Plain(kAltKey))),
      Key("RightAlt", "\x1b[57449u", Grey(kAltKey)),
      Key("AltGr", "\x1b[57453u", Grey(kAltKey)),
      Key("LeftShift", "\x1b[57441;2u", Plain(kLeftShiftKey, kShift)),
      Key("RightShift", "\x1b[57447u", Plain(kRightShiftKey)),
      Key("LeftCtrl", "\x1b[57442u", Plain(kCtrlKey)),
      Key("RightCtrl", "\x1b[57448u", Grey(kCtrlKey)),
      Key("NumLock", "\x1b[57360u", Plain(kNumLock)),
      Key("NumLockRelease", "\x1b[57360;129:3u", Up(Plain(kNumLock))),
      Key("CapsLockKey", "\x1b[57358u", Plain(kCapsLock)),
      // Keys a PC does not have, and nonsense, are swallowed.
      Ignored("F13", "\x1b[57376u"),
      Ignored("LeftSuper", "\x1b[57444u"),
      Ignored("MediaPlay", "\x1b[57428u"),
      Ignored("Menu", "\x1b[29~"),
      Ignored("NonAsciiKey", "\x1b[1092::97u"),
      Ignored("KeyZero", "\x1b[0;;65u"),
      Ignored("HugeNumber", "\x1b[99999999999u"),
      Ignored("UnknownTilde", "\x1b[99~"),
      Ignored("IntermediateByte", "\x1b[ q"),
      // Sequences not yet complete.
      NeedMore("Introducer", "\x1b["),
      NeedMore("Code", "\x1b[97"),
      NeedMore("Modifiers", "\x1b[97;5"),
      NeedMore("EventType", "\x1b[1;1:"),
      NeedMore("Text", "\x1b[97;2;65"),
      NeedMore("LoneEsc", "\x1b"),
      Ignored("BrokenOff", "\x1b[97;5", kNoMore),
      // Bytes in the classic forms, and answers to queries.
      Key("PlainByte", "a", Char('a', 30)),
      Key("Ss3F1", "\x1bOP", Plain(F(1))),
      Key("ClassicShiftTab", "\x1b[Z", Plain(kTab, kShift)),
      Key("LinuxF1", "\x1b[[A", Plain(F(1))),
      Ignored("FlagsAnswer", "\x1b[?31u"),
      Ignored("DeviceAttributes", "\x1b[?62;22c"),
      KeyOf("OneKeyAtATime", "\x1b[97u\x1b[98u", Char('a', 30), 5),
  };
  return cases;
}

class KittyKeysTest : public testing::TestWithParam<Case> {};

TEST_P(KittyKeysTest, DecodesTheFirstKey) {
  const Case& c = GetParam();
  const DecodeStep step = DecodeKittyKey(c.bytes, c.more);
  ASSERT_EQ(step.kind, c.kind);
  EXPECT_EQ(step.length, c.length);
  if (c.kind == Kind::kKey) {
    // Compares the whole event at once, so the release rows also prove that `down` is false.
    EXPECT_EQ(step.event, c.event);
  }
}

INSTANTIATE_TEST_SUITE_P(, KittyKeysTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A key pressed under the protocol gives the event its classic bytes give.
struct SameKey {
  // Also the test's name, so it must be unique and made of letters, digits or underscores.
  std::string name;
  std::string kitty;
  std::string classic;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw escape
// bytes.
void PrintTo(const SameKey& c, std::ostream* os) {
  *os << c.name;
}

class KittyKeysClassicTest : public testing::TestWithParam<SameKey> {};

TEST_P(KittyKeysClassicTest, GivesClassicEvent) {
  const SameKey& c = GetParam();
  const DecodeStep kitty = DecodeKittyKey(c.kitty, kMayCome);
  // The classic side is told that nothing more comes because a lone ESC would otherwise ask for
  // more. The kitty side needs no such help: its Esc is the complete sequence ESC [ 27 u.
  const DecodeStep classic = DecodeKey(c.classic, kNoMore);
  ASSERT_EQ(kitty.kind, Kind::kKey);
  ASSERT_EQ(classic.kind, Kind::kKey);
  // The lengths are left out, since the two forms of a key may differ in size: Letter takes 5
  // bytes in one and 1 in the other.
  EXPECT_EQ(kitty.event, classic.event);
}

// The Ctrl rows tie a key code to its control byte: Ctrl+6 is code 54 and must equal byte 0x1e,
// and Ctrl+2 must equal NUL, which is built with a count because a literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    , KittyKeysClassicTest,
    testing::Values(
        SameKey{"Letter", "\x1b[97u", "a"}, SameKey{"Capital", "\x1b[97;2;65u", "A"},
        SameKey{"Bang", "\x1b[49;2;33u", "!"}, SameKey{"CtrlA", "\x1b[97;5u", "\x01"},
        SameKey{"CtrlTwo", "\x1b[50;5u", std::string(1, '\0')},
        SameKey{"CtrlSix", "\x1b[54;5u", "\x1e"}, SameKey{"CtrlMinus", "\x1b[45;5u", "\x1f"},
        SameKey{"CtrlBackslash", "\x1b[92;5u", "\x1c"},
        SameKey{"CtrlCloseBracket", "\x1b[93;5u", "\x1d"},
        SameKey{"AltA", "\x1b[97;3u",
                "\x1b"
                "a"},
        SameKey{"AltBackspace", "\x1b[127;3u", "\x1b\x7f"}, SameKey{"Space", "\x1b[32u", " "},
        SameKey{"Enter", "\x1b[13u", "\r"}, SameKey{"CtrlEnter", "\x1b[13;5u", "\n"},
        SameKey{"Tab", "\x1b[9u", "\t"}, SameKey{"ShiftTab", "\x1b[9;2u", "\x1b[Z"},
        SameKey{"Backspace", "\x1b[127u", "\x7f"}, SameKey{"Esc", "\x1b[27u", "\x1b"},
        SameKey{"CtrlLeft", "\x1b[1;5D", "\x1b[1;5D"},
        SameKey{"CtrlDelete", "\x1b[3;5~", "\x1b[3;5~"},
        SameKey{"ShiftF1", "\x1b[1;2P", "\x1b[1;2P"}, SameKey{"F12", "\x1b[24~", "\x1b[24~"}),
    [](const testing::TestParamInfo<SameKey>& info) { return info.param.name; });

// Every event the bytes decode into, and the bytes ReadKey gives for them.
std::vector<std::uint8_t> ReadKeyBytes(std::string bytes) {
  KeyReader reader(true);
  std::vector<std::uint8_t> delivered;
  while (!bytes.empty()) {
    // With kNoMore the decoder has to settle each step. The loop ends only if a step takes at
    // least one byte.
    const DecodeStep step = DecodeKittyKey(bytes, kNoMore);
    // Comes before the check of the kind, so that ignored sequences are dropped from the buffer as
    // well.
    bytes.erase(0, step.length);
    if (step.kind != Kind::kKey) continue;
    if (const auto byte = reader.Feed(step.event)) delivered.push_back(*byte);
    // One event can give two bytes: Alt+x gives 0 and then 45. The second must be fetched before
    // the next event is fed, or the order would be lost.
    if (const auto pending = reader.TakePending()) delivered.push_back(*pending);
  }
  return delivered;
}

// What kitty sends while Left Alt is held and keypad digits are typed, with
// the Num Lock presses and releases xdotool adds around each of them.
std::string AltWithKeypad(const std::vector<int>& digits) {
  // Left Alt goes down, and its own press already reports Alt: 3 is 2, the Alt bit, plus one.
  std::string bytes = "\x1b[57443;3u";
  for (int digit : digits) {
    // The keypad digits have consecutive codes from 57399, so 5 is 57404.
    const std::string code = std::to_string(57399 + digit);
    // Num Lock goes down with just Alt reported and comes up with 131, Alt and Num Lock. These
    // events fall between the digits and must not break off the number.
    bytes += "\x1b[57360;3u\x1b[57360;131:3u";
    bytes += "\x1b[" + code + ";131u\x1b[" + code + ";131:3u";
  }
  // The release reports no modifiers any more, and it is what completes the number.
  return bytes + "\x1b[57443;1:3u";
}

TEST(KittyAltCompositionTest, KeypadDigitsComposeOneByte) {
  // The digits 0, 5 and 3 make the number 53, which is delivered as one byte and not as three
  // characters.
  EXPECT_EQ(ReadKeyBytes(AltWithKeypad({0, 5, 3})), std::vector<std::uint8_t>{53});
}

TEST(KittyAltCompositionTest, ValueIsTakenModulo256) {
  // 321 does not fit in a byte: 321 - 256 = 65.
  EXPECT_EQ(ReadKeyBytes(AltWithKeypad({3, 2, 1})), std::vector<std::uint8_t>{65});
}

TEST(KittyAltCompositionTest, NoDigitsGiveNothing) {
  // Alt pressed and released alone must not deliver a 0 byte.
  EXPECT_EQ(ReadKeyBytes(AltWithKeypad({})), std::vector<std::uint8_t>{});
}

TEST(KittyAltCompositionTest, AKeyInBetweenIsDeliveredToo) {
  // Left Alt down, keypad 5, x, keypad 4, Left Alt up. The digits come without releases here.
  const std::string bytes = "\x1b[57443;3u\x1b[57404;131u\x1b[120;3u\x1b[57403;131u\x1b[57443;1:3u";
  // Alt+x gives its extended code, 0 and 45, and the digits still compose 54.
  EXPECT_EQ(ReadKeyBytes(bytes), (std::vector<std::uint8_t>{0, 45, 54}));
}

// The events of the bytes, each with its Alt on the side that is held.
std::vector<KeyEvent> SidedEvents(std::string bytes) {
  // Lives across the whole stream, since a letter reports just that some Alt is held. Which one it
  // is follows from the presses and releases of the Alt keys seen before it.
  AltKeys alt_keys;
  std::vector<KeyEvent> events;
  while (!bytes.empty()) {
    const DecodeStep step = DecodeKittyKey(bytes, kNoMore);
    bytes.erase(0, step.length);
    // Alt key events go through Sided too and stay in the result, so the letter after one Alt
    // press is at index 1.
    if (step.kind == Kind::kKey) events.push_back(alt_keys.Sided(step.event));
  }
  return events;
}

TEST(KittyAltKeysTest, RightAltLeavesTheCharacter) {
  // Right Alt down, a with Alt reported, Right Alt up.
  const std::vector<KeyEvent> events = SidedEvents("\x1b[57449;3u\x1b[97;3u\x1b[57449;1:3u");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1], Char('a', 30, kRightAlt));
  KeyReader reader(true);
  // The new reader sees no event but the letter, so the result rests on the modifiers of that
  // event. kRightAlt leaves the plain character, where a left Alt would give an extended code
  // beginning with 0.
  EXPECT_EQ(reader.Feed(events[1]), 'a');
}

TEST(KittyAltKeysTest, LeftAltStaysLeft) {
  const std::vector<KeyEvent> events = SidedEvents("\x1b[57443;3u\x1b[97;3u");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], Char('a', 30, kAlt));
}

TEST(KittyAltKeysTest, BothHeldCountsAsLeft) {
  // Right Alt goes down first and is still held, yet the Left Alt pressed after it decides.
  const std::vector<KeyEvent> events = SidedEvents("\x1b[57449;3u\x1b[57443;3u\x1b[97;3u");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], Char('a', 30, kAlt));
}

TEST(KittyAltKeysTest, AfterRightAltIsReleasedAltIsLeftAgain) {
  // The a still reports Alt although no Alt key is known to be down; such an Alt counts as left.
  const std::vector<KeyEvent> events = SidedEvents("\x1b[57449;3u\x1b[57449;1:3u\x1b[97;3u");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], Char('a', 30, kAlt));
}

TEST(KittyEscTest, EscThenDigitAtOnceAreTwoKeys) {
  // In classic bytes ESC 2 would read as Alt+2. Here Esc is a sequence of its own, so the two stay
  // apart, and the releases in between deliver nothing.
  EXPECT_EQ(ReadKeyBytes("\x1b[27u\x1b[27;1:3u\x1b[50u\x1b[50;1:3u"),
            (std::vector<std::uint8_t>{27, '2'}));
}

}  // namespace
}  // namespace matice::vt
