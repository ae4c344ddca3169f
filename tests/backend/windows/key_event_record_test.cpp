/*
 * Checks the conversion of Windows console key records into the key layer's events. The first
 * suite uses records as a keyboard makes them, with scan code and character filled in and the
 * virtual key left at 0. The second uses records that lack one or both, and passes a scan code
 * lookup so that the gaps can be filled from the virtual key. Both suites share RecordCase, and
 * their records all start from the same helper, Record.
 */
#include "backend/windows/key_event_record.h"

#include <gtest/gtest.h>

#include <string>

#include "console_records.h"

namespace matice::windows {
namespace {

// Takes the key event out of the input record's union, which KeyRecord has filled as a KEY_EVENT.
// The virtual key is 0 here.
KEY_EVENT_RECORD Record(bool down, WORD scan_code, char character, DWORD state) {
  return matice::testing::KeyRecord(down, scan_code, character, state).Event.KeyEvent;
}

struct RecordCase {
  const char* name;
  KEY_EVENT_RECORD record;
  // Listed in the order down, character, scan code, enhanced, modifiers.
  KeyEvent event;

  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class KeyEventRecordTest : public ::testing::TestWithParam<RecordCase> {};

// Each console key record becomes the key layer's event.
TEST_P(KeyEventRecordTest, Converts) {
  EXPECT_EQ(ToKeyEvent(GetParam().record), GetParam().event);
}

// Either Ctrl key gives the one kCtrl bit, while Alt keeps its side, so AltGr arrives as kRightAlt
// with kCtrl. The lock states and ENHANCED_KEY share the same state word but must not show up as
// modifiers; the latter sets `enhanced` instead. '\x84' is negative where char is signed and still
// has to come out as 0x84. Tab under Shift loses the '\t' its record carries and becomes character
// 0.
INSTANTIATE_TEST_SUITE_P(
    , KeyEventRecordTest,
    ::testing::Values(
        RecordCase{"Letter", Record(true, 30, 'a', 0), {true, 'a', 30, false, 0}},
        RecordCase{"Release", Record(false, 30, 'a', 0), {false, 'a', 30, false, 0}},
        RecordCase{
            "ShiftedLetter", Record(true, 30, 'A', SHIFT_PRESSED), {true, 'A', 30, false, kShift}},
        RecordCase{
            "LeftCtrl", Record(true, 31, 19, LEFT_CTRL_PRESSED), {true, 19, 31, false, kCtrl}},
        RecordCase{
            "RightCtrl", Record(true, 31, 19, RIGHT_CTRL_PRESSED), {true, 19, 31, false, kCtrl}},
        RecordCase{
            "LeftAlt", Record(true, 45, 'x', LEFT_ALT_PRESSED), {true, 'x', 45, false, kLeftAlt}},
        RecordCase{"AltGrIsRightAltWithCtrl",
                   Record(true, 16, '@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
                   {true, '@', 16, false, kRightAlt | kCtrl}},
        RecordCase{"GreyKeyIsEnhanced", Record(true, 71, 0, ENHANCED_KEY), {true, 0, 71, true, 0}},
        RecordCase{"KeypadSlash", Record(true, 53, '/', ENHANCED_KEY), {true, '/', 53, true, 0}},
        RecordCase{"LockStatesAreNoModifiers",
                   Record(true, 30, 'a', NUMLOCK_ON | CAPSLOCK_ON | SCROLLLOCK_ON),
                   {true, 'a', 30, false, 0}},
        RecordCase{"HighCharacter", Record(true, 40, '\x84', 0), {true, 0x84, 40, false, 0}},
        RecordCase{"ShiftTabTypesNoCharacter",
                   Record(true, 15, '\t', SHIFT_PRESSED),
                   {true, 0, 15, false, kShift}},
        RecordCase{"TabTypesItsCharacter", Record(true, 15, '\t', 0), {true, '\t', 15, false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records as consoles that synthesize their input make them: Wine's on a Unix
// terminal gives Esc without its character, and others leave out the scan
// code, which then comes from the virtual key.
KEY_EVENT_RECORD Synthesized(WORD virtual_key, WORD scan_code, char character, DWORD state,
                             bool down = true) {
  // Only the virtual key is added; scan code and character stay as given, even when they are 0,
  // since those gaps are what the cases are about.
  KEY_EVENT_RECORD record = Record(down, scan_code, character, state);
  record.wVirtualKeyCode = virtual_key;
  return record;
}

// A US layout's scan codes for the virtual keys below; 0 for any other.
UINT UsScanCodeOf(UINT virtual_key) {
  // Given to ToKeyEvent as its lookup, this fixed table keeps the expected scan codes independent
  // of the keyboard layout on the machine that runs the tests.
  switch (virtual_key) {
    case VK_ESCAPE:
      return 1;
    case VK_BACK:
      return 14;
    case VK_TAB:
      return 15;
    case VK_RETURN:
      return 28;
    case VK_F1:
      return 59;
    case VK_LEFT:
      return 75;
    // The virtual keys of letters are their uppercase ASCII codes and have no VK_ names.
    case 'A':
      return 30;
    case 'X':
      return 45;
    default:
      return 0;
  }
}

// A suite of its own because its cases go through the overload or parameter that takes the lookup.
class SynthesizedRecordTest : public ::testing::TestWithParam<RecordCase> {};

// Each becomes the event of the record a keyboard would have made.
TEST_P(SynthesizedRecordTest, Converts) {
  EXPECT_EQ(ToKeyEvent(GetParam().record, UsScanCodeOf), GetParam().event);
}

// Both are 0, the value that marks a field as absent in these records; the names tell the two
// apart in the table.
constexpr WORD kNoScanCode = 0;
constexpr char kNoCharacter = 0;

// The lookup serves only a missing scan code: VK_F1 with 60 stays 60, though the table says 59. A
// missing character is filled in for Esc, Enter, Backspace and Tab, on a release as well, but not
// under Ctrl or Alt: Esc gives 27 alone or with Shift, and 0 with either of the others. A
// character already present is kept, as the '\n' of Ctrl+Enter is, except for Tab under Shift,
// which again ends as 0. A key the lookup does not know still gives an event, with scan code 0.
INSTANTIATE_TEST_SUITE_P(
    , SynthesizedRecordTest,
    ::testing::Values(
        RecordCase{
            "EscOfWine", Synthesized(VK_ESCAPE, 1, kNoCharacter, 0), {true, 27, 1, false, 0}},
        RecordCase{"EscReleased",
                   Synthesized(VK_ESCAPE, 1, kNoCharacter, 0, false),
                   {false, 27, 1, false, 0}},
        RecordCase{"ShiftEsc",
                   Synthesized(VK_ESCAPE, 1, kNoCharacter, SHIFT_PRESSED),
                   {true, 27, 1, false, kShift}},
        RecordCase{"CtrlEsc",
                   Synthesized(VK_ESCAPE, 1, kNoCharacter, LEFT_CTRL_PRESSED),
                   {true, 0, 1, false, kCtrl}},
        RecordCase{"AltEsc",
                   Synthesized(VK_ESCAPE, 1, kNoCharacter, LEFT_ALT_PRESSED),
                   {true, 0, 1, false, kLeftAlt}},
        RecordCase{"BareEsc",
                   Synthesized(VK_ESCAPE, kNoScanCode, kNoCharacter, 0),
                   {true, 27, 1, false, 0}},
        RecordCase{"BareEnter",
                   Synthesized(VK_RETURN, kNoScanCode, kNoCharacter, 0),
                   {true, 13, 28, false, 0}},
        RecordCase{"RightCtrlEnter",
                   Synthesized(VK_RETURN, 28, kNoCharacter, RIGHT_CTRL_PRESSED),
                   {true, 0, 28, false, kCtrl}},
        RecordCase{"AltGrEnter",
                   Synthesized(VK_RETURN, 28, kNoCharacter, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
                   {true, 0, 28, false, kRightAlt | kCtrl}},
        RecordCase{"BareBackspace",
                   Synthesized(VK_BACK, kNoScanCode, kNoCharacter, 0),
                   {true, 8, 14, false, 0}},
        RecordCase{
            "BareTab", Synthesized(VK_TAB, kNoScanCode, kNoCharacter, 0), {true, 9, 15, false, 0}},
        RecordCase{"BareShiftTab",
                   Synthesized(VK_TAB, kNoScanCode, '\t', SHIFT_PRESSED),
                   {true, 0, 15, false, kShift}},
        RecordCase{"EnterKeepsItsCharacter",
                   Synthesized(VK_RETURN, 28, '\n', LEFT_CTRL_PRESSED),
                   {true, '\n', 28, false, kCtrl}},
        RecordCase{
            "LetterNoScanCode", Synthesized('A', kNoScanCode, 'a', 0), {true, 'a', 30, false, 0}},
        RecordCase{"AltLetterNoScanCode",
                   Synthesized('X', kNoScanCode, 'x', LEFT_ALT_PRESSED),
                   {true, 'x', 45, false, kLeftAlt}},
        RecordCase{"F1NoScanCode",
                   Synthesized(VK_F1, kNoScanCode, kNoCharacter, 0),
                   {true, 0, 59, false, 0}},
        RecordCase{"LeftNoScanCode",
                   Synthesized(VK_LEFT, kNoScanCode, kNoCharacter, ENHANCED_KEY),
                   {true, 0, 75, true, 0}},
        RecordCase{
            "ScanCodeWins", Synthesized(VK_F1, 60, kNoCharacter, 0), {true, 0, 60, false, 0}},
        RecordCase{"UnmappedKey",
                   Synthesized(VK_F13, kNoScanCode, kNoCharacter, 0),
                   {true, 0, 0, false, 0}},
        RecordCase{"NoKeyNoScanCode",
                   Synthesized(0, kNoScanCode, kNoCharacter, 0),
                   {true, 0, 0, false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice::windows
