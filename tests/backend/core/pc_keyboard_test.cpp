/*
 * Checks the code that ExtendedCode gives for a key event, which depends on the scan code, the
 * modifiers and, for some keys, the enhanced flag. The first table runs each function key through
 * seven modifier combinations. The second holds keys that share a scan code and shows where the
 * enhanced flag matters. Scan codes are plain numbers here, so a changed key constant does not
 * shift the test input with it.
 */
#include "backend/core/pc_keyboard.h"

#include <gtest/gtest.h>

namespace matice::pc {
namespace {

// A function key's scan code and its extended codes without a modifier and
// with each one, as a PC's BIOS gives them.
struct FunctionKeyCase {
  const char* name;
  std::uint8_t scan_code;
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;

  friend void PrintTo(const FunctionKeyCase& c, std::ostream* os) { *os << c.name; }
};

class FunctionKeyCodeTest : public ::testing::TestWithParam<FunctionKeyCase> {};

// Leaves the character and the enhanced flag at their defaults, so only the modifiers vary between
// the calls for one row.
std::uint8_t CodeWith(std::uint8_t scan_code, std::uint8_t modifiers) {
  return ExtendedCode(KeyEvent{.scan_code = scan_code, .modifiers = modifiers});
}

// The combined cases fix the precedence: for F1, Shift with Ctrl must give Ctrl's 94, and adding
// left Alt must give 104. Either Alt key counts the same.
TEST_P(FunctionKeyCodeTest, IsRemappedPerModifier) {
  const FunctionKeyCase& c = GetParam();
  EXPECT_EQ(CodeWith(c.scan_code, 0), c.plain) << "no modifier";
  EXPECT_EQ(CodeWith(c.scan_code, kShift), c.shift) << "Shift";
  EXPECT_EQ(CodeWith(c.scan_code, kCtrl), c.ctrl) << "Ctrl";
  EXPECT_EQ(CodeWith(c.scan_code, kLeftAlt), c.alt) << "left Alt";
  EXPECT_EQ(CodeWith(c.scan_code, kRightAlt), c.alt) << "right Alt";
  EXPECT_EQ(CodeWith(c.scan_code, kShift | kCtrl), c.ctrl) << "Ctrl before Shift";
  EXPECT_EQ(CodeWith(c.scan_code, kShift | kCtrl | kLeftAlt), c.alt) << "Alt before Ctrl";
}

// F1 to F10 follow a fixed offset from the scan code: 25 more with Shift, 35 with Ctrl and 45 with
// Alt, so 59 becomes 84, 94 and 104. F11 and F12 do not fit that rule; they start at 133 and 134,
// and each step from plain to Shift, Ctrl and Alt adds 2.
INSTANTIATE_TEST_SUITE_P(, FunctionKeyCodeTest,
                         ::testing::Values(FunctionKeyCase{"F1", 59, 59, 84, 94, 104},
                                           FunctionKeyCase{"F2", 60, 60, 85, 95, 105},
                                           FunctionKeyCase{"F3", 61, 61, 86, 96, 106},
                                           FunctionKeyCase{"F4", 62, 62, 87, 97, 107},
                                           FunctionKeyCase{"F5", 63, 63, 88, 98, 108},
                                           FunctionKeyCase{"F6", 64, 64, 89, 99, 109},
                                           FunctionKeyCase{"F7", 65, 65, 90, 100, 110},
                                           FunctionKeyCase{"F8", 66, 66, 91, 101, 111},
                                           FunctionKeyCase{"F9", 67, 67, 92, 102, 112},
                                           FunctionKeyCase{"F10", 68, 68, 93, 103, 113},
                                           FunctionKeyCase{"F11", 87, 133, 135, 137, 139},
                                           FunctionKeyCase{"F12", 88, 134, 136, 138, 140}),
                         [](const auto& info) { return info.param.name; });

// Keys that share a scan code: keypad Enter and keypad / have codes of their
// own, the keypad's cursor keys have those of the grey ones.
struct SharedScanCodeCase {
  const char* name;
  KeyEvent event;
  std::uint8_t code;

  friend void PrintTo(const SharedScanCodeCase& c, std::ostream* os) { *os << c.name; }
};

class SharedScanCodeTest : public ::testing::TestWithParam<SharedScanCodeCase> {};

TEST_P(SharedScanCodeTest, GivesTheKeysCode) {
  EXPECT_EQ(ExtendedCode(GetParam().event), GetParam().code);
}

KeyEvent Key(std::uint8_t scan_code, bool enhanced, std::uint8_t modifiers) {
  return {.scan_code = scan_code, .enhanced = enhanced, .modifiers = modifiers};
}

// For scan codes 28 and 53 the enhanced flag picks the keypad key: left Alt with 28 gives 166 when
// enhanced and 28 when not. For 71 and 83 the flag must change nothing, so both Home keys give 119
// with Ctrl.
INSTANTIATE_TEST_SUITE_P(
    , SharedScanCodeTest,
    ::testing::Values(SharedScanCodeCase{"AltKeypadEnter", Key(28, true, kLeftAlt), 166},
                      SharedScanCodeCase{"AltEnter", Key(28, false, kLeftAlt), 28},
                      SharedScanCodeCase{"CtrlKeypadSlash", Key(53, true, kCtrl), 149},
                      SharedScanCodeCase{"CtrlSlash", Key(53, false, kCtrl), 53},
                      SharedScanCodeCase{"AltKeypadSlash", Key(53, true, kLeftAlt), 164},
                      SharedScanCodeCase{"CtrlGreyHome", Key(71, true, kCtrl), 119},
                      SharedScanCodeCase{"CtrlKeypadHome", Key(71, false, kCtrl), 119},
                      SharedScanCodeCase{"AltGreyDelete", Key(83, true, kLeftAlt), 163},
                      SharedScanCodeCase{"AltKeypadPoint", Key(83, false, kLeftAlt), 163}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace matice::pc
