/*
 * Checks ToKeyEvent against a table of console key records, each paired with the event it must
 * become. Record builds the input, and one parameterized test compares the result with the
 * expected event.
 */
#include "console/windows/key_event_record.h"

#include <gtest/gtest.h>

#include <string>

#include "console_records.h"

namespace matice::windows {
namespace {

KEY_EVENT_RECORD Record(bool down, WORD scan_code, char character, DWORD state) {
  return matice::testing::KeyRecord(down, scan_code, character, state).Event.KeyEvent;
}

// One row of the table. The two halves order their values differently: Record takes the scan code
// before the character, while the expected event lists the character first, so 30, 'a' on one side
// matches 'a', 30 on the other.
struct RecordCase {
  const char* name;
  KEY_EVENT_RECORD record;
  KeyEvent event;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name for a parameter.
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class KeyEventRecordTest : public ::testing::TestWithParam<RecordCase> {};

// Each console key record becomes the key layer's event.
TEST_P(KeyEventRecordTest, Converts) {
  EXPECT_EQ(ToKeyEvent(GetParam().record), GetParam().event);
}

// Both Ctrl keys map to the same kCtrl, whereas left and right Alt stay distinct. '\x84' is
// negative where char is signed, so HighCharacter catches a sign-extended result: 0x84 is
// expected. Tab keeps its character alone but loses it with Shift. The names become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, KeyEventRecordTest,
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

}  // namespace
}  // namespace matice::windows
