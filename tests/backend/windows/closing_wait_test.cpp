/*
 * Checks two separate decisions about holding a console window open at the end: whether to wait at
 * all, and which key event ends the wait. Both are tested as plain functions of their arguments,
 * so no real console or key press is involved.
 */
#include "backend/windows/closing_wait.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/core/pc_keyboard.h"

namespace matice::windows {
namespace {

struct WaitCase {
  const char* name;
  bool keys_from_console;
  bool report_on_console;
  // A count of 1 is the double-clicked program alone on its console; with 2 or more, a shell is
  // there too.
  DWORD console_processes;
  bool waits;
};

class ClosingWait : public ::testing::TestWithParam<WaitCase> {};

// Only where the window would close with the report in it.
TEST_P(ClosingWait, Waits) {
  const WaitCase& c = GetParam();
  EXPECT_EQ(WaitsBeforeClosing(c.keys_from_console, c.report_on_console, c.console_processes),
            c.waits);
}

// Waiting needs all three conditions at once: each false row with a console breaks just one of
// them.
INSTANTIATE_TEST_SUITE_P(, ClosingWait,
                         ::testing::Values(WaitCase{"DoubleClicked", true, true, 1, true},
                                           WaitCase{"FromAShell", true, true, 2, false},
                                           WaitCase{"UnderAShellInAShell", true, true, 3, false},
                                           WaitCase{"KeysFromAFile", false, true, 1, false},
                                           WaitCase{"ReportIntoAFile", true, false, 1, false},
                                           WaitCase{"NoConsole", false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  // Filled in the order down, character, scan code, enhanced, modifiers.
  KeyEvent key;
  bool ends;
};

class WaitEndingKey : public ::testing::TestWithParam<KeyCase> {};

// Any key that goes down, but the modifiers.
TEST_P(WaitEndingKey, Ends) {
  EXPECT_EQ(EndsTheWait(GetParam().key), GetParam().ends);
}

// "KeyWithoutCode" and "CapsLock" differ only in the scan code, so neither the character nor the
// modifier bits can tell a lock key from one that ends the wait.
INSTANTIATE_TEST_SUITE_P(
    , WaitEndingKey,
    ::testing::Values(KeyCase{"Letter", {true, 'x', 45, false, 0}, true},
                      KeyCase{"Enter", {true, '\r', pc::kEnter, false, 0}, true},
                      KeyCase{"F1", {true, 0, pc::kF1, false, 0}, true},
                      KeyCase{"KeyWithoutCode", {true, 0, 0, false, 0}, true},
                      KeyCase{"Release", {false, 'x', 45, false, 0}, false},
                      KeyCase{"Shift", {true, 0, pc::kLeftShiftKey, false, kShift}, false},
                      KeyCase{"Alt", {true, 0, pc::kAltKey, false, kLeftAlt}, false},
                      KeyCase{"CapsLock", {true, 0, pc::kCapsLock, false, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice::windows
