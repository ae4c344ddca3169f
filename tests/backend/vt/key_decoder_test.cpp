/*
 * Feeds fixed byte strings to DecodeKey and compares the step it returns: its kind, the number of
 * bytes taken and, for a key, the event. Cases() holds the table, which the parameterized test
 * reads row by row and the wait test reads again with its own answer to whether more bytes may
 * come. The rows run from single characters through Alt as an ESC prefix to cursor, editing and
 * function keys, and end with incomplete, unknown and broken-off sequences. Empty input has a test
 * of its own.
 */
#include "backend/vt/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/core/pc_keyboard.h"
#include "decode_rows.h"

namespace matice::vt {
namespace {

using namespace decode_rows;

// The number after ; in an xterm form is one more than a sum of bits: 1 for Shift, 2 for Alt, 4
// for Ctrl and 8 for Meta. So 6 means 5, Ctrl and Shift, and 16 means 15, all four. Meta counts as
// Alt, which is why 9 gives Alt and 16 gives three modifiers. rxvt changes the last byte instead:
// $ is Shift, ^ is Ctrl and @ is both. ESC [ 28 ^ is Ctrl+Shift+F5, since 28 already means
// Shift+F5 and ^ adds Ctrl.
const std::vector<Case>& Cases() {
  using namespace pc;
  // Some literals are split after \x1b because a hex escape takes in all hex digits that follow,
  // so an a or a 5 right behind it would become part of the escape. The NUL row uses
  // std::string(1, '\0') since a string made from a literal stops at the zero and would be empty.
  // A bare number in a row is how many bytes the step must take, which may be fewer than given:
  // ESC ESC a takes 1 and leaves ESC a, and ESC [ broken off by byte 1 takes 2 and leaves the
  // control byte.
  static const std::vector<Case> cases = {
      // Bytes that are characters.
      Key("LowerLetter", "a", Char('a', 30)),
      Key("UpperLetterWithShift", "A", Char('A', 30, kShift)),
      Key("Digit", "1", Char('1', 2)),
      Key("ShiftedDigitKey", "!", Char('!', 2, kShift)),
      Key("Space", " ", Char(' ', kSpace)),
      Key("Slash", "/", Char('/', kSlash)),
      Key("DelIsBackspace", "\x7f", Char(8, kBackspace)),
      Key("CtrlHIsBackspace", "\x08", Char(8, kBackspace)),
      Key("CarriageReturnIsEnter", "\r", Char(13, kEnter)),
      Key("LineFeedIsCtrlJ", "\n", Char(10, kEnter, kCtrl)),
      Key("Tab", "\t", Char(9, kTab)),
      Key("CtrlS", "\x13", Char(19, 31, kCtrl)),
      Key("CtrlY", "\x19", Char(25, 21, kCtrl)),
      Key("CtrlZ", "\x1a", Char(26, 44, kCtrl)),
      Key("CtrlV", "\x16", Char(22, 47, kCtrl)),
      Key("CtrlO", "\x0f", Char(15, 24, kCtrl)),
      Key("CtrlAt", std::string(1, '\0'), Char(0, 3, kCtrl)),
      Key("HighByte", "\xe1", Char(0xe1, 0)),
      KeyOf("OneCharacterAtATime", "ab", Char('a', 30), 1),
      // Esc alone, and Alt as Esc followed by the key.
      NeedMore("EscMayStartASequence", "\x1b"),
      KeyOf("EscAloneAfterTheWait", "\x1b", Char(27, kEsc), 1, kNoMore),
      Key("AltLetter",
          "\x1b"
          "a",
          Char('a', 30, kAlt)),
      Key("AltShiftLetter",
          "\x1b"
          "A",
          Char('A', 30, kShift | kAlt)),
      Key("AltDigit",
          "\x1b"
          "5",
          Char('5', 6, kAlt)),
      Key("AltBackspace", "\x1b\x7f", Char(8, kBackspace, kAlt)),
      Key("AltEnter", "\x1b\r", Char(13, kEnter, kAlt)),
      KeyOf("AltLetterThenMore",
            "\x1b"
            "xy",
            Char('x', 45, kAlt), 2),
      NeedMore("CsiMayContinue", "\x1b["),
      NeedMore("Ss3MayContinue", "\x1bO"),
      KeyOf("AltBracketAfterTheWait", "\x1b[", Char('[', 26, kAlt), 2, kNoMore),
      KeyOf("AltCapitalOAfterTheWait", "\x1bO", Char('O', 24, kShift | kAlt), 2, kNoMore),
      NeedMore("EscEscMayStartAltSequence", "\x1b\x1b"),
      KeyOf("EscEscAfterTheWaitIsOneEsc", "\x1b\x1b", Char(27, kEsc), 1, kNoMore),
      KeyOf("EscThenAltLetter",
            "\x1b\x1b"
            "a",
            Char(27, kEsc), 1),
      Key("RxvtAltUp", "\x1b\x1b[A", Grey(kUp, kAlt)),
      Key("RxvtAltF5", "\x1b\x1b[15~", Plain(F(5), kAlt)),
      Key("AltControlByte", "\x1b\x01", Char(1, 30, kCtrl | kAlt)),
      // The cursor block, xterm and application cursor forms.
      Key("CsiUp", "\x1b[A", Grey(kUp)),
      Key("CsiDown", "\x1b[B", Grey(kDown)),
      Key("CsiRight", "\x1b[C", Grey(kRight)),
      Key("CsiLeft", "\x1b[D", Grey(kLeft)),
      Key("CsiHome", "\x1b[H", Grey(kHome)),
      Key("CsiEnd", "\x1b[F", Grey(kEnd)),
      Key("Ss3Up", "\x1bOA", Grey(kUp)),
      Key("Ss3Down", "\x1bOB", Grey(kDown)),
      Key("Ss3Right", "\x1bOC", Grey(kRight)),
      Key("Ss3Left", "\x1bOD", Grey(kLeft)),
      Key("Ss3Home", "\x1bOH", Grey(kHome)),
      Key("Ss3End", "\x1bOF", Grey(kEnd)),
      // The editing keys, VT220 form.
      Key("Vt220Home", "\x1b[1~", Grey(kHome)),
      Key("Vt220Insert", "\x1b[2~", Grey(kInsert)),
      Key("Vt220Delete", "\x1b[3~", Grey(kDelete)),
      Key("Vt220End", "\x1b[4~", Grey(kEnd)),
      Key("Vt220PageUp", "\x1b[5~", Grey(kPageUp)),
      Key("Vt220PageDown", "\x1b[6~", Grey(kPageDown)),
      Key("RxvtHome", "\x1b[7~", Grey(kHome)),
      Key("RxvtEnd", "\x1b[8~", Grey(kEnd)),
      Key("XtermKeypadMiddle", "\x1b[E", Plain(kKeypad5)),
      Key("Ss3KeypadMiddle", "\x1bOE", Plain(kKeypad5)),
      Key("LinuxKeypadMiddle", "\x1b[G", Plain(kKeypad5)),
      Key("ShiftTab", "\x1b[Z", Plain(kTab, kShift)),
      // Function keys in each family's form.
      Key("XtermF1", "\x1bOP", Plain(F(1))),
      Key("XtermF2", "\x1bOQ", Plain(F(2))),
      Key("XtermF3", "\x1bOR", Plain(F(3))),
      Key("XtermF4", "\x1bOS", Plain(F(4))),
      Key("RxvtF1", "\x1b[11~", Plain(F(1))),
      Key("RxvtF2", "\x1b[12~", Plain(F(2))),
      Key("RxvtF3", "\x1b[13~", Plain(F(3))),
      Key("RxvtF4", "\x1b[14~", Plain(F(4))),
      Key("LinuxF1", "\x1b[[A", Plain(F(1))),
      Key("LinuxF2", "\x1b[[B", Plain(F(2))),
      Key("LinuxF3", "\x1b[[C", Plain(F(3))),
      Key("LinuxF4", "\x1b[[D", Plain(F(4))),
      Key("LinuxF5", "\x1b[[E", Plain(F(5))),
      Key("F5", "\x1b[15~", Plain(F(5))),
      Key("F6", "\x1b[17~", Plain(F(6))),
      Key("F7", "\x1b[18~", Plain(F(7))),
      Key("F8", "\x1b[19~", Plain(F(8))),
      Key("F9", "\x1b[20~", Plain(F(9))),
      Key("F10", "\x1b[21~", Plain(F(10))),
      Key("F11", "\x1b[23~", Plain(kF11)),
      Key("F12", "\x1b[24~", Plain(kF12)),
      Key("LinuxShiftF3", "\x1b[25~", Plain(F(3), kShift)),
      Key("LinuxShiftF4", "\x1b[26~", Plain(F(4), kShift)),
      Key("LinuxShiftF5", "\x1b[28~", Plain(F(5), kShift)),
      Key("LinuxShiftF6", "\x1b[29~", Plain(F(6), kShift)),
      Key("LinuxShiftF7", "\x1b[31~", Plain(F(7), kShift)),
      Key("LinuxShiftF8", "\x1b[32~", Plain(F(8), kShift)),
      Key("LinuxShiftF9", "\x1b[33~", Plain(F(9), kShift)),
      Key("LinuxShiftF10", "\x1b[34~", Plain(F(10), kShift)),
      // xterm's modifier parameter on letter forms.
      Key("XtermShiftUp", "\x1b[1;2A", Grey(kUp, kShift)),
      Key("XtermAltDown", "\x1b[1;3B", Grey(kDown, kAlt)),
      Key("XtermAltShiftRight", "\x1b[1;4C", Grey(kRight, kAlt | kShift)),
      Key("XtermCtrlLeft", "\x1b[1;5D", Grey(kLeft, kCtrl)),
      Key("XtermCtrlShiftHome", "\x1b[1;6H", Grey(kHome, kCtrl | kShift)),
      Key("XtermCtrlAltEnd", "\x1b[1;7F", Grey(kEnd, kCtrl | kAlt)),
      Key("XtermCtrlAltShiftUp", "\x1b[1;8A", Grey(kUp, kCtrl | kAlt | kShift)),
      Key("XtermMetaUpIsAlt", "\x1b[1;9A", Grey(kUp, kAlt)),
      Key("XtermEveryModifier", "\x1b[1;16B", Grey(kDown, kCtrl | kAlt | kShift)),
      Key("XtermShiftF1", "\x1b[1;2P", Plain(F(1), kShift)),
      Key("XtermCtrlF2", "\x1b[1;5Q", Plain(F(2), kCtrl)),
      Key("XtermAltF3", "\x1b[1;3R", Plain(F(3), kAlt)),
      Key("XtermCtrlShiftF4", "\x1b[1;6S", Plain(F(4), kCtrl | kShift)),
      Key("XtermCtrlShiftTab", "\x1b[1;6Z", Plain(kTab, kCtrl | kShift)),
      Key("XtermCtrlKeypadMiddle", "\x1b[1;5E", Plain(kKeypad5, kCtrl)),
      // xterm's modifier parameter on number forms.
      Key("XtermShiftInsert", "\x1b[2;2~", Grey(kInsert, kShift)),
      Key("XtermCtrlDelete", "\x1b[3;5~", Grey(kDelete, kCtrl)),
      Key("XtermAltPageUp", "\x1b[5;3~", Grey(kPageUp, kAlt)),
      Key("XtermCtrlAltPageDown", "\x1b[6;7~", Grey(kPageDown, kCtrl | kAlt)),
      Key("XtermCtrlVt220Home", "\x1b[1;5~", Grey(kHome, kCtrl)),
      Key("XtermShiftF5", "\x1b[15;2~", Plain(F(5), kShift)),
      Key("XtermCtrlF6", "\x1b[17;5~", Plain(F(6), kCtrl)),
      Key("XtermAltF10", "\x1b[21;3~", Plain(F(10), kAlt)),
      Key("XtermShiftF11", "\x1b[23;2~", Plain(kF11, kShift)),
      Key("XtermAltF12", "\x1b[24;3~", Plain(kF12, kAlt)),
      Key("XtermCtrlRxvtF1", "\x1b[11;5~", Plain(F(1), kCtrl)),
      // Older xterm: the modifier inside the SS3 form.
      Key("OldXtermShiftF1", "\x1bO2P", Plain(F(1), kShift)),
      Key("OldXtermCtrlF4", "\x1bO5S", Plain(F(4), kCtrl)),
      Key("OldXtermCtrlUp", "\x1bO5A", Grey(kUp, kCtrl)),
      // rxvt's modifier forms.
      Key("RxvtShiftUp", "\x1b[a", Grey(kUp, kShift)),
      Key("RxvtShiftDown", "\x1b[b", Grey(kDown, kShift)),
      Key("RxvtShiftRight", "\x1b[c", Grey(kRight, kShift)),
      Key("RxvtShiftLeft", "\x1b[d", Grey(kLeft, kShift)),
      Key("RxvtCtrlUp", "\x1bOa", Grey(kUp, kCtrl)),
      Key("RxvtCtrlDown", "\x1bOb", Grey(kDown, kCtrl)),
      Key("RxvtCtrlRight", "\x1bOc", Grey(kRight, kCtrl)),
      Key("RxvtCtrlLeft", "\x1bOd", Grey(kLeft, kCtrl)),
      Key("RxvtShiftInsert", "\x1b[2$", Grey(kInsert, kShift)),
      Key("RxvtCtrlDelete", "\x1b[3^", Grey(kDelete, kCtrl)),
      Key("RxvtCtrlShiftPageUp", "\x1b[5@", Grey(kPageUp, kCtrl | kShift)),
      Key("RxvtShiftHome", "\x1b[7$", Grey(kHome, kShift)),
      Key("RxvtCtrlEnd", "\x1b[8^", Grey(kEnd, kCtrl)),
      Key("RxvtCtrlF1", "\x1b[11^", Plain(F(1), kCtrl)),
      Key("RxvtCtrlShiftF2", "\x1b[12@", Plain(F(2), kCtrl | kShift)),
      Key("RxvtCtrlF5", "\x1b[15^", Plain(F(5), kCtrl)),
      Key("RxvtShiftF11", "\x1b[23$", Plain(kF11, kShift)),
      Key("RxvtCtrlF12", "\x1b[24^", Plain(kF12, kCtrl)),
      Key("RxvtCtrlShiftF5", "\x1b[28^", Plain(F(5), kCtrl | kShift)),
      // A sequence followed by more input.
      KeyOf("SequenceThenCharacter", "\x1b[Ax", Grey(kUp), 3),
      KeyOf("SequenceThenSequence", "\x1bOP\x1bOQ", Plain(F(1)), 3),
      // Beginnings of sequences.
      NeedMore("CsiNumberMayContinue", "\x1b[1"),
      NeedMore("CsiParameterMayContinue", "\x1b[1;"),
      NeedMore("CsiModifierMayContinue", "\x1b[1;5"),
      NeedMore("LinuxFunctionKeyMayContinue", "\x1b[["),
      NeedMore("Ss3ModifierMayContinue", "\x1bO5"),
      NeedMore("UnknownCsiMayContinue", "\x1b[99"),
      // Complete sequences of no known key are swallowed, not typed.
      IgnoredOf("UnknownNumberForm", "\x1b[99~", 5),
      IgnoredOf("UnknownModifiedLetterForm", "\x1b[1;5X", 6),
      IgnoredOf("DeviceAttributesAnswer", "\x1b[?1;2c", 7),
      IgnoredOf("CursorPositionAnswer", "\x1b[12;40R", 8),
      IgnoredOf("UnknownSs3", "\x1bOz", 3),
      IgnoredOf("UnknownLinuxForm", "\x1b[[Z", 4),
      IgnoredOf("UnknownThenCharacter", "\x1b[99~a", 5),
      IgnoredOf("AnswerWithIntermediate", "\x1b[?2026;2$y", 11),
      NeedMore("UnknownSs3MayContinue", "\x1bO17"),
      IgnoredOf("IncompleteAfterTheWait", "\x1b[12", 4, kNoMore),
      IgnoredOf("IncompleteModifierAfterTheWait", "\x1b[1;5", 5, kNoMore),
      // An ESC [ or ESC O that is broken off by a control byte was Alt+[ / Alt+O.
      KeyOf("BrokenCsiIsAltBracket", "\x1b[\x01", Char('[', 26, kAlt), 2),
      KeyOf("BrokenSs3IsAltO", "\x1bO\r", Char('O', 24, kShift | kAlt), 2),
      KeyOf("CsiBrokenByDelIsAltBracket", "\x1b[\x7f", Char('[', 26, kAlt), 2),
      KeyOf("BrokenLinuxFormIsAltBracket", "\x1b[[\x01", Char('[', 26, kAlt), 2),
  };
  return cases;
}

class KeyDecoderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTest, Decodes) {
  const Case& c = GetParam();
  // The same bytes can have two right answers, so the case carries `more` as well: ESC [ needs
  // more while bytes may come, but is Alt+[ with length 2 once none did.
  const DecodeStep step = DecodeKey(c.bytes, c.more);
  // A wrong kind ends the test here, since the length and event of another kind of step would only
  // add misleading failures.
  ASSERT_EQ(step.kind, c.kind);
  // Checked for each kind of step, because a caller drops this many bytes before it decodes again.
  // ESC [ 99 ~ a is ignored with length 5: with 4 the ~ would be left over and typed, with 6 the a
  // would be lost.
  EXPECT_EQ(step.length, c.length);
  // Rows that expect an ignored sequence or more bytes name no event, so there is nothing to
  // compare for them.
  if (c.kind == Kind::kKey) {
    // The fields are compared one at a time so that a failure names the one that is wrong.
    EXPECT_EQ(step.event.character, c.event.character);
    // The character does not identify the key: 1 and ! share scan code 2, and byte 10 is expected
    // on Enter with Ctrl while 13 is Enter alone. Byte 0xe1 keeps its character but has scan code
    // 0.
    EXPECT_EQ(step.event.scan_code, c.event.scan_code);
    // On a PC the grey cursor block and the keypad share scan codes, and this flag tells them
    // apart.
    EXPECT_EQ(step.event.enhanced, c.event.enhanced);
    // Modifiers count for single bytes too: A must carry Shift and byte 19 must carry Ctrl,
    // although the terminal sent nothing but the character.
    EXPECT_EQ(step.event.modifiers, c.event.modifiers);
    // The classic byte forms report presses and have no way to report a release, so a decoded key
    // is down.
    EXPECT_TRUE(step.event.down);
  }
}

// The empty prefix leaves the row's name as the last part of the test name. GoogleTest accepts
// letters, digits and underscores there and needs each name to be unique, so a new row must keep
// to that.
INSTANTIATE_TEST_SUITE_P(, KeyDecoderTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Runs the whole table again as if the wait were over, whatever the row itself says, so the
// incomplete rows must now settle as a key or as ignored bytes. A caller that decodes until its
// buffer is empty would get stuck on an answer that still asks for more.
TEST(KeyDecoderWaitTest, NothingMoreNeverAsksForMore) {
  for (const Case& c : Cases()) {
    // All rows share one test here, so the trace is what tells which row failed.
    SCOPED_TRACE(c.name);
    EXPECT_NE(DecodeKey(c.bytes, MoreBytes::kDidNotCome).kind, Kind::kNeedMore);
  }
}

// The table has no empty row; its NUL case is one byte long. With nothing to read the decoder must
// ask for input rather than report a key or ignored bytes.
TEST(KeyDecoderWaitTest, EmptyInputNeedsMore) {
  EXPECT_EQ(DecodeKey("", MoreBytes::kMayCome).kind, Kind::kNeedMore);
}

}  // namespace
}  // namespace matice::vt
