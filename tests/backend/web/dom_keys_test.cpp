/*
 * Checks how browser keyboard events and pasted text turn into PC key events, and which bytes a
 * program then reads from them. The first suite maps one DOM event at a time and compares the PC
 * event, or its absence. The second sends whole sequences through a mapper and a key reader that
 * live for the entire case, because the side of a held Alt and codes typed on the keypad depend on
 * earlier events. The third converts pasted text directly, without a mapper or reader. The tables
 * share the builders Down, Up and Pc.
 */
#include "backend/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/core/key_reader.h"
#include "backend/core/pc_keyboard.h"

namespace matice::web {
namespace {

// Modifier flags for building DOM events only. They hide the names of the same spelling in matice,
// so expected PC events must write matice::kShift and matice::kCtrl; a bare kShift there would
// pick this enum's bit. Alt has a single flag because the DOM event's alt field does not tell left
// from right.
enum Held : std::uint8_t { kNone = 0, kAlt = 1, kCtrl = 2, kShift = 4 };

// `code` names the physical key and `key` what it yields, so a case can set them apart, as "KeyY"
// with "z" does. `held` is the modifier state reported with the event itself: pressing Shift
// already carries kShift.
DomKeyEvent Down(std::string_view code, std::string_view key, std::uint8_t held = kNone) {
  return {.down = true,
          .code = code,
          .key = key,
          .alt = (held & kAlt) != 0,
          .ctrl = (held & kCtrl) != 0,
          .shift = (held & kShift) != 0};
}
// The state in `held` is the one left after the release, so a lone Alt going up is written without
// kAlt.
DomKeyEvent Up(std::string_view code, std::string_view key, std::uint8_t held = kNone) {
  DomKeyEvent event = Down(code, key, held);
  event.down = false;
  return event;
}

// The defaults describe a plain key press with no modifiers. `modifiers` takes matice's bits,
// where Alt has a side, and it follows `enhanced`, so a case with modifiers has to spell out
// `enhanced` too.
KeyEvent Pc(std::uint8_t character, std::uint8_t scan, bool enhanced = false,
            std::uint8_t modifiers = 0, bool down = true) {
  return {.down = down,
          .character = character,
          .scan_code = scan,
          .enhanced = enhanced,
          .modifiers = modifiers};
}

struct EventCase {
  const char* name;
  DomKeyEvent dom;
  // Empty where the mapper must drop the event. That differs from an event with character 0, which
  // still carries a scan code: F1 expects character 0 with scan code 59.
  std::optional<KeyEvent> pc;

  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
  // failure instead of the raw bytes of the struct.
  friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class DomEventTest : public ::testing::TestWithParam<EventCase> {};

// A new mapper for each case means no key counts as held from before, so the result rests on the
// event's own flags. "AltLetter" has the alt flag with no Alt press seen, and expects the left
// Alt.
TEST_P(DomEventTest, IsPcEvent) {
  DomKeyMapper mapper;
  EXPECT_EQ(mapper.Map(GetParam().dom), GetParam().pc);
}

// The scan code follows the physical key and the character follows `key`: "KeyY" typing "z" gives
// 'z' with 21. Without a usable code, the scan code comes from the character or the key's name, so
// a bare "\\" gives 43 and a bare "Enter" 28. Ctrl turns a letter into its control code, 's' (115)
// into 115 - 96 = 19, but Ctrl with Alt leaves '@' alone. UTF-8 C3 A4 becomes the byte E4, while
// C4 BE lies beyond one byte and leaves character 0 with its scan code kept. "Dead", "Process" and
// "Unidentified" yield no event even where the physical key is known.
INSTANTIATE_TEST_SUITE_P(
    , DomEventTest,
    ::testing::Values(
        EventCase{"Letter", Down("KeyA", "a"), Pc('a', 30)},
        EventCase{"Release", Up("KeyA", "a"), Pc('a', 30, false, 0, false)},
        EventCase{"Shifted", Down("KeyA", "A", kShift), Pc('A', 30, false, matice::kShift)},
        EventCase{"Digit", Down("Digit5", "5"), Pc('5', 6)},
        EventCase{"ShiftDigit", Down("Digit5", "%", kShift), Pc('%', 6, false, matice::kShift)},
        EventCase{"Punctuation", Down("Period", "."), Pc('.', 52)},
        EventCase{"Space", Down("Space", " "), Pc(' ', 57)},
        EventCase{"OtherLayout", Down("KeyY", "z"), Pc('z', 21)},
        EventCase{"Latin1", Down("Quote", "\xC3\xA4"), Pc(0xE4, 40)},
        EventCase{"BeyondLatin1", Down("Digit2", "\xC4\xBE"), Pc(0, 3)},
        EventCase{"Enter", Down("Enter", "Enter"), Pc(13, 28)},
        EventCase{"CtrlEnter", Down("Enter", "Enter", kCtrl), Pc(10, 28, false, matice::kCtrl)},
        EventCase{"Backspace", Down("Backspace", "Backspace"), Pc(8, 14)},
        EventCase{"Escape", Down("Escape", "Escape"), Pc(27, 1)},
        EventCase{"Tab", Down("Tab", "Tab"), Pc(9, 15)},
        EventCase{"ShiftTab", Down("Tab", "Tab", kShift), Pc(0, 15, false, matice::kShift)},
        EventCase{"CtrlLetter", Down("KeyS", "s", kCtrl), Pc(19, 31, false, matice::kCtrl)},
        EventCase{"CtrlBracket", Down("BracketLeft", "[", kCtrl), Pc(27, 26, false, matice::kCtrl)},
        EventCase{"CtrlDigit", Down("Digit1", "1", kCtrl), Pc(0, 2, false, matice::kCtrl)},
        EventCase{"CtrlShiftLetter", Down("KeyA", "A", kCtrl | kShift),
                  Pc(1, 30, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlShiftBracket", Down("BracketLeft", "{", kCtrl | kShift),
                  Pc(27, 26, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlShiftBackslash", Down("Backslash", "|", kCtrl | kShift),
                  Pc(28, 43, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlShiftCloseBracket", Down("BracketRight", "}", kCtrl | kShift),
                  Pc(29, 27, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlCaret", Down("Digit6", "^", kCtrl | kShift),
                  Pc(30, 7, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlUnderscore", Down("Minus", "_", kCtrl | kShift),
                  Pc(31, 12, false, matice::kCtrl | matice::kShift)},
        EventCase{"CtrlBackspace", Down("Backspace", "Backspace", kCtrl),
                  Pc(127, 14, false, matice::kCtrl)},
        EventCase{"CtrlTab", Down("Tab", "Tab", kCtrl), Pc(0, 15, false, matice::kCtrl)},
        EventCase{"AltLetter", Down("KeyX", "x", kAlt), Pc('x', 45, false, kLeftAlt)},
        EventCase{"AltGrOnWindows", Down("KeyQ", "@", kAlt | kCtrl),
                  Pc('@', 16, false, matice::kCtrl | kLeftAlt)},
        EventCase{"F1", Down("F1", "F1"), Pc(0, 59)},
        EventCase{"F12", Down("F12", "F12"), Pc(0, 88)},
        EventCase{"GreyHome", Down("Home", "Home"), Pc(0, 71, true)},
        EventCase{"ArrowLeft", Down("ArrowLeft", "ArrowLeft"), Pc(0, 75, true)},
        EventCase{"Delete", Down("Delete", "Delete"), Pc(0, 83, true)},
        EventCase{"Keypad7NumLock", Down("Numpad7", "7"), Pc('7', 71)},
        EventCase{"Keypad7Home", Down("Numpad7", "Home"), Pc(0, 71)},
        EventCase{"Keypad0", Down("Numpad0", "0"), Pc('0', 82)},
        EventCase{"KeypadDecimal", Down("NumpadDecimal", "."), Pc('.', 83)},
        EventCase{"KeypadSlash", Down("NumpadDivide", "/"), Pc('/', 53, true)},
        EventCase{"KeypadEnter", Down("NumpadEnter", "Enter"), Pc(13, 28, true)},
        EventCase{"KeypadStar", Down("NumpadMultiply", "*"), Pc('*', 55)},
        EventCase{"LeftShift", Down("ShiftLeft", "Shift", kShift),
                  Pc(0, 42, false, matice::kShift)},
        EventCase{"RightCtrl", Down("ControlRight", "Control", kCtrl),
                  Pc(0, 29, true, matice::kCtrl)},
        EventCase{"AltDown", Down("AltLeft", "Alt", kAlt), Pc(0, 56, false, kLeftAlt)},
        EventCase{"AltUp", Up("AltLeft", "Alt"), Pc(0, 56, false, 0, false)},
        EventCase{"RightAlt", Down("AltRight", "Alt", kAlt), Pc(0, 56, true, kRightAlt)},
        EventCase{"AltGraphKey", Down("AltRight", "AltGraph"), Pc(0, 56, true)},
        EventCase{"UnknownCodeChar", Down("", "\\"), Pc('\\', 43)},
        EventCase{"UnknownCodeNoChar", Down("BrowserBack", "BrowserBack"), std::nullopt},
        EventCase{"DeadKey", Down("Equal", "Dead"), std::nullopt},
        EventCase{"PhoneDigit", Down("", "2"), Pc('2', 3)},
        EventCase{"PhoneEnter", Down("", "Enter"), Pc(13, 28)},
        EventCase{"PhoneBackspace", Down("", "Backspace"), Pc(8, 14)},
        EventCase{"PhoneArrowLeft", Down("", "ArrowLeft"), Pc(0, 75, true)},
        EventCase{"PhoneArrowRight", Down("Unidentified", "ArrowRight"), Pc(0, 77, true)},
        EventCase{"PhoneHome", Down("", "Home"), Pc(0, 71, true)},
        EventCase{"PhoneEnd", Down("", "End"), Pc(0, 79, true)},
        EventCase{"PhoneEscape", Down("", "Escape"), Pc(27, 1)},
        EventCase{"PhoneKeyOfText", Down("", "Unidentified"), std::nullopt},
        EventCase{"InputMethodKey", Down("KeyA", "Unidentified"), std::nullopt},
        EventCase{"PhoneModifierName", Down("", "Shift", kShift), std::nullopt},
        EventCase{"ProcessKey", Down("KeyA", "Process"), std::nullopt},
        EventCase{"EmptyKey", Down("KeyA", ""), Pc(0, 30)},
        EventCase{"UnknownKeyCode", Down("Key1", "1"), Pc('1', 2)},
        EventCase{"UnknownDigitCode", Down("DigitA", "a"), Pc('a', 30)},
        EventCase{"MalformedKey", Down("KeyA", "\xC3"), Pc(0, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole sequences of DOM events, through the key reader as ReadKey sees
// them, extended codes included.
struct SequenceCase {
  const char* name;
  std::vector<DomKeyEvent> events;
  // The bytes in the order they are read. An extended key takes two entries, 0 and then its code,
  // so F1 is {0, 59}; an empty list means that nothing was typed.
  std::vector<int> bytes;

  friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class DomKeysTest : public ::testing::TestWithParam<SequenceCase> {};

// The mapper and the reader must outlive the single event. "AltLetter" and "RightAltLetter" end in
// the same KeyA event with the same flags, and only the Alt key pressed before it decides between
// {0, 30} and {'a'}.
TEST_P(DomKeysTest, ReadKeyBytes) {
  DomKeyMapper mapper;
  KeyReader reader(true);
  std::vector<int> bytes;
  for (const DomKeyEvent& dom : GetParam().events) {
    const std::optional<KeyEvent> event = mapper.Map(dom);
    // An event the mapper drops never reaches the reader.
    if (!event) continue;
    if (const std::optional<std::uint8_t> byte = reader.Feed(*event)) bytes.push_back(*byte);
    // Feed hands out at most one byte, so the second byte of an extended key is collected here,
    // before the next event is fed, which keeps the pair together and in order.
    if (const std::optional<std::uint8_t> pending = reader.TakePending()) bytes.push_back(*pending);
  }
  EXPECT_EQ(bytes, GetParam().bytes);
}

// Digits typed on the keypad under Alt add up as a decimal number and give one byte when Alt goes
// up: 0, 5, 3 make 53, which is '5'. With NumLock off the key names stand for the same digits, so
// "ArrowRight" and "Clear" on keys 6 and 5 make 65, 'A'. The sum wraps at 256: 257 gives 1. Left
// Alt wins when both Alts are held. Function keys change their code with the modifier, F1 from 59
// to 84 under Shift. The keypad slash reads as {0, 53}, although its mapped event carries the
// character '/'.
INSTANTIATE_TEST_SUITE_P(
    , DomKeysTest,
    ::testing::Values(
        SequenceCase{"Letter", {Down("KeyJ", "j"), Up("KeyJ", "j")}, {'j'}},
        SequenceCase{"ShiftedLetter",
                     {Down("ShiftLeft", "Shift", kShift), Down("KeyZ", "Z", kShift),
                      Up("KeyZ", "Z", kShift), Up("ShiftLeft", "Shift")},
                     {'Z'}},
        SequenceCase{"F1", {Down("F1", "F1"), Up("F1", "F1")}, {0, 59}},
        SequenceCase{"ShiftF1", {Down("F1", "F1", kShift)}, {0, 84}},
        SequenceCase{"CtrlF4", {Down("F4", "F4", kCtrl)}, {0, 97}},
        SequenceCase{"AltF3", {Down("AltLeft", "Alt", kAlt), Down("F3", "F3", kAlt)}, {0, 106}},
        SequenceCase{"F11", {Down("F11", "F11")}, {0, 133}},
        SequenceCase{"ShiftTab", {Down("Tab", "Tab", kShift)}, {0, 15}},
        SequenceCase{"GreyUp", {Down("ArrowUp", "ArrowUp")}, {0, 72}},
        SequenceCase{"AltLetter", {Down("AltLeft", "Alt", kAlt), Down("KeyA", "a", kAlt)}, {0, 30}},
        SequenceCase{
            "RightAltLetter", {Down("AltRight", "Alt", kAlt), Down("KeyA", "a", kAlt)}, {'a'}},
        SequenceCase{
            "BothAltsHeldIsLeftAlt",
            {Down("AltRight", "Alt", kAlt), Down("AltLeft", "Alt", kAlt), Down("KeyA", "a", kAlt)},
            {0, 30}},
        SequenceCase{"AltGrTypesItsCharacter",
                     {Down("ControlLeft", "Control", kCtrl),
                      Down("AltRight", "AltGraph", kAlt | kCtrl), Down("KeyQ", "@", kAlt | kCtrl)},
                     {'@'}},
        SequenceCase{
            "AltKeypad053",
            {Down("AltLeft", "Alt", kAlt), Down("Numpad0", "0", kAlt), Up("Numpad0", "0", kAlt),
             Down("Numpad5", "5", kAlt), Up("Numpad5", "5", kAlt), Down("Numpad3", "3", kAlt),
             Up("Numpad3", "3", kAlt), Up("AltLeft", "Alt")},
            {'5'}},
        SequenceCase{"AltKeypadNoNumLock",
                     {Down("AltLeft", "Alt", kAlt), Down("Numpad6", "ArrowRight", kAlt),
                      Down("Numpad5", "Clear", kAlt), Up("AltLeft", "Alt")},
                     {'A'}},
        SequenceCase{"AltKeypadWraps",
                     {Down("AltLeft", "Alt", kAlt), Down("Numpad2", "2", kAlt),
                      Down("Numpad5", "5", kAlt), Down("Numpad7", "7", kAlt), Up("AltLeft", "Alt")},
                     {1}},
        SequenceCase{
            "AltAloneTypesNothing", {Down("AltLeft", "Alt", kAlt), Up("AltLeft", "Alt")}, {}},
        SequenceCase{"KeypadSlash", {Down("NumpadDivide", "/")}, {0, 53}},
        SequenceCase{
            "CapsLockCountsNot", {Down("CapsLock", "CapsLock"), Down("KeyA", "A")}, {'A'}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PasteCase {
  const char* name;
  std::string text;
  // Key presses only, with no releases between them.
  std::vector<KeyEvent> events;

  friend void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

// Whole lists are compared, so an extra, missing or reordered event fails the case.
TEST_P(PasteTest, TypesCharacters) {
  EXPECT_EQ(PastedKeyEvents(GetParam().text), GetParam().events);
}

// A pasted line end of any kind expects this event, so a line feed arrives as 13 and not as the 10
// of Ctrl+Enter.
const KeyEvent kEnter = Pc(13, pc::kEnter);

// CR LF counts once, so "\r\r\n" is two Enters: the lone CR, then the pair. C3 A9 decodes to E9,
// which has no scan code here and gets 0. A character that fits no byte vanishes whole, while a
// broken sequence loses only its own bytes: in "\xC3(" the '(' survives. Some literals are split
// so that a following digit does not join the hex or octal escape, and the text holding a NUL is
// given its length, 3, since construction from a plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    , PasteTest,
    ::testing::Values(
        PasteCase{"Empty", "", {}},
        PasteCase{"Number", "-1.5", {Pc('-', 12), Pc('1', 2), Pc('.', 52), Pc('5', 6)}},
        PasteCase{"CrLfIsOneEnter", "7\r\n8", {Pc('7', 8), kEnter, Pc('8', 9)}},
        PasteCase{"LfIsEnter", "7\n\n", {Pc('7', 8), kEnter, kEnter}},
        PasteCase{"CrIsEnter", "\r\r\n", {kEnter, kEnter}},
        PasteCase{"Tab", "\t", {Pc(9, pc::kTab)}}, PasteCase{"Latin1", "\xC3\xA9", {Pc(0xE9, 0)}},
        PasteCase{"NoByteForIt",
                  "\xE2\x82\xAC"
                  "1",
                  {Pc('1', 2)}},
        PasteCase{"Emoji", "\xF0\x9F\x98\x80", {}}, PasteCase{"Malformed", "\xC3(", {Pc('(', 10)}},
        PasteCase{"CutShort", "1\xE2\x82", {Pc('1', 2)}},
        PasteCase{"NoUtf8Lead",
                  "\xF8"
                  "1",
                  {Pc('1', 2)}},
        PasteCase{"NulLeftOut",
                  std::string("1\0"
                              "2",
                              3),
                  {Pc('1', 2), Pc('2', 3)}},
        PasteCase{"DelIsCtrlBackspace", "\x7f", {Pc(127, pc::kBackspace)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice::web
