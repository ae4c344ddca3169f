/*
 * Feeds hand-built key events to a KeyReader and compares the bytes that come out with an expected
 * list. Bytes drives the tests: it builds a fresh reader, feeds the events in order and collects a
 * pending code right behind its first byte, so an extended key shows up as 0 followed by its code.
 * The table covers ordinary, extended and ignored keys; the tests after it cover bytes composed
 * from keypad digits while Alt is held, which need several events in the right order.
 */
#include "backend/core/key_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "backend/core/pc_keyboard.h"

namespace matice {
namespace {

// The scan code is filled in as well because some results depend on it: 'a' with left Alt gives 0
// and 30, and the character itself is dropped.
KeyEvent Char(std::uint8_t character, std::uint8_t modifiers = 0) {
  return {.character = character, .scan_code = pc::ScanCodeOf(character), .modifiers = modifiers};
}
// Sets no character, so the expected bytes have to come from the scan code, the enhanced flag and
// the modifiers.
KeyEvent Key(std::uint8_t scan, bool enhanced = false, std::uint8_t modifiers = 0) {
  return {.scan_code = scan, .enhanced = enhanced, .modifiers = modifiers};
}
KeyEvent Release(KeyEvent event) {
  event.down = false;
  return event;
}

// What a run of ReadKey calls returns for these events, pending codes included.
std::vector<int> Bytes(const std::vector<KeyEvent>& events, bool releases = false) {
  KeyReader reader(releases);
  std::vector<int> bytes;
  for (const KeyEvent& event : events) {
    if (std::optional<std::uint8_t> byte = reader.Feed(event)) {
      bytes.push_back(*byte);
      // Taken before the next event is fed, so that the two bytes of one key stay together: F1
      // gives 0, then 59.
      if (std::optional<std::uint8_t> pending = reader.TakePending()) bytes.push_back(*pending);
    }
  }
  return bytes;
}

struct KeyCase {
  const char* name;
  std::vector<KeyEvent> events;
  std::vector<int> bytes;

  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyReaderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyReaderTest, GivesReadKeyBytes) {
  EXPECT_EQ(Bytes(GetParam().events), GetParam().bytes);
}

// The instantiation has no prefix and the lambda names each test after its row, so row names must
// be unique and valid in identifiers. With several modifiers Alt wins over Ctrl and Ctrl over
// Shift: F1 with all three gives 104, not 94 or 84. A character normally goes through unchanged,
// as 9 does for Shift+Tab, but left Alt or the enhanced flag turns the key into an extended one.
INSTANTIATE_TEST_SUITE_P(
    , KeyReaderTest,
    ::testing::Values(
        KeyCase{"Letter", {Char('a')}, {'a'}}, KeyCase{"ShiftedLetter", {Char('A', kShift)}, {'A'}},
        KeyCase{"Enter", {Char(13)}, {13}}, KeyCase{"CtrlEnter", {Char(10, kCtrl)}, {10}},
        KeyCase{"CtrlLetterIsControlByte", {Char(19, kCtrl)}, {19}},
        KeyCase{"RightAltCharacter", {Char('@', kRightAlt | kCtrl)}, {'@'}},
        KeyCase{"F1", {Key(pc::kF1)}, {0, 59}}, KeyCase{"F10", {Key(pc::kF10)}, {0, 68}},
        KeyCase{"ShiftF1", {Key(pc::kF1, false, kShift)}, {0, 84}},
        KeyCase{"CtrlF1", {Key(pc::kF1, false, kCtrl)}, {0, 94}},
        KeyCase{"CtrlF4", {Key(pc::kF1 + 3, false, kCtrl)}, {0, 97}},
        KeyCase{"AltF10", {Key(pc::kF10, false, kLeftAlt)}, {0, 113}},
        KeyCase{"F11", {Key(pc::kF11)}, {0, 133}}, KeyCase{"F12", {Key(pc::kF12)}, {0, 134}},
        KeyCase{"ShiftF12", {Key(pc::kF12, false, kShift)}, {0, 136}},
        KeyCase{"CtrlF11", {Key(pc::kF11, false, kCtrl)}, {0, 137}},
        KeyCase{"AltF12", {Key(pc::kF12, false, kLeftAlt)}, {0, 140}},
        KeyCase{
            "AltBeforeCtrlBeforeShift", {Key(pc::kF1, false, kShift | kCtrl | kLeftAlt)}, {0, 104}},
        KeyCase{"ShiftTab", {Char(9, kShift)}, {9}},
        KeyCase{"ShiftTabWithoutCharacter", {Key(pc::kTab, false, kShift)}, {0, 15}},
        KeyCase{"Home", {Key(pc::kHome, true)}, {0, 71}},
        KeyCase{"Up", {Key(pc::kUp, true)}, {0, 72}},
        KeyCase{"PageUp", {Key(pc::kPageUp, true)}, {0, 73}},
        KeyCase{"Left", {Key(pc::kLeft, true)}, {0, 75}},
        KeyCase{"Right", {Key(pc::kRight, true)}, {0, 77}},
        KeyCase{"End", {Key(pc::kEnd, true)}, {0, 79}},
        KeyCase{"Down", {Key(pc::kDown, true)}, {0, 80}},
        KeyCase{"PageDown", {Key(pc::kPageDown, true)}, {0, 81}},
        KeyCase{"Insert", {Key(pc::kInsert, true)}, {0, 82}},
        KeyCase{"Delete", {Key(pc::kDelete, true)}, {0, 83}},
        KeyCase{"ShiftLeftKeepsItsCode", {Key(pc::kLeft, true, kShift)}, {0, 75}},
        KeyCase{"CtrlLeft", {Key(pc::kLeft, true, kCtrl)}, {0, 115}},
        KeyCase{"CtrlHome", {Key(pc::kHome, true, kCtrl)}, {0, 119}},
        KeyCase{"AltUp", {Key(pc::kUp, true, kLeftAlt)}, {0, 152}},
        KeyCase{"AltLetter", {Char('a', kLeftAlt)}, {0, 30}},
        KeyCase{"AltDigit", {Char('1', kLeftAlt)}, {0, 120}},
        KeyCase{"KeypadEnterIsEnhanced",
                {{.character = 13, .scan_code = pc::kEnter, .enhanced = true}},
                {0, 28}},
        KeyCase{"KeypadSlashIsEnhanced",
                {{.character = '/', .scan_code = pc::kSlash, .enhanced = true}},
                {0, 53}},
        KeyCase{"ModifierKeysNeverCount",
                {Key(pc::kLeftShiftKey), Key(pc::kCtrlKey), Key(pc::kAltKey)},
                {}},
        KeyCase{"RightShiftIgnored", {Key(pc::kRightShiftKey)}, {}},
        KeyCase{"LockKeysNeverCount",
                {Key(pc::kCapsLock), Key(pc::kNumLock), Key(pc::kScrollLock)},
                {}},
        KeyCase{"ReleasesDoNotCount", {Release(Char('a')), Release(Key(pc::kF1))}, {}}),
    [](const auto& info) { return info.param.name; });

KeyEvent AltKeypad(std::uint8_t scan) {
  return Key(scan, false, kLeftAlt);
}

// Right and the middle key are the keypad's 6 and 5, so the value is 6 * 10 + 5 = 65. The digits
// deliver nothing themselves; the byte comes with the release of Alt.
TEST(KeyReaderCompositionTest, AltKeypadDigitsComposeAByte) {
  const std::vector<KeyEvent> events = {Key(pc::kAltKey, false, kLeftAlt), AltKeypad(pc::kRight),
                                        AltKeypad(pc::kKeypad5), Release(Key(pc::kAltKey))};
  EXPECT_EQ(Bytes(events, true), std::vector<int>{65});
}

TEST(KeyReaderCompositionTest, TheByteWrapsAroundAt256) {
  // 3, 2, 1 make 321, which is 65 modulo 256.
  const std::vector<KeyEvent> events = {AltKeypad(pc::kPageDown), AltKeypad(pc::kDown),
                                        AltKeypad(pc::kEnd), Release(Key(pc::kAltKey))};
  EXPECT_EQ(Bytes(events, true), std::vector<int>{65});
}

// Insert is the keypad's 0. The composed zero must not come out as a byte, since 0 announces an
// extended code, and it must not affect the 'b' that follows.
TEST(KeyReaderCompositionTest, AZeroByteDeliversNothing) {
  const std::vector<KeyEvent> events = {AltKeypad(pc::kInsert), Release(Key(pc::kAltKey)),
                                        Char('b')};
  EXPECT_EQ(Bytes(events, true), std::vector<int>{'b'});
}

TEST(KeyReaderCompositionTest, NoReleasesAltKeypadIsExtended) {
  EXPECT_EQ(Bytes({Key(pc::kUp, true, kLeftAlt)}, false), (std::vector<int>{0, 152}));
}

}  // namespace
}  // namespace matice
