/*
 * Puts a pseudo-terminal into the modes for keys and for the screen and compares its termios
 * settings with the line mode it had before. The fixture sets that line mode itself and keeps it
 * in line_mode_ as the reference for what must change, stay or come back. The uses taken are
 * remembered outside the fixture, as RestoreTerminals and RetakeTerminals take no descriptor, so a
 * test must release its terminal before closing it.
 */
#include "backend/posix/termios_settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "test_pty.h"

namespace matice::posix {
namespace {

// A pseudo-terminal of the test's own, in the line mode a shell leaves.
class TerminalModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper returns only from the helper; this wrapper ends SetUp too.
    ASSERT_NO_FATAL_FAILURE(OpenTestPty(O_RDWR, master_, terminal_));
    termios mode{};
    tcgetattr(terminal_, &mode);
    // Set explicitly, so that a flag found cleared later was cleared by TakeTerminal and not
    // missing from the start.
    mode.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    mode.c_iflag |= ICRNL;
    mode.c_oflag |= OPOST;
    mode.c_cc[VQUIT] = 0x1c;
    tcsetattr(terminal_, TCSANOW, &mode);
    line_mode_ = mode;
  }
  void TearDown() override {
    // Must come before close: the number may be reused for the next test's terminal. Some tests
    // have released the terminal already, so this can be a second release.
    ReleaseTerminal(terminal_);
    close(terminal_);
    close(master_);
  }
  termios Mode() const {
    termios mode{};
    tcgetattr(terminal_, &mode);
    return mode;
  }

  int master_ = -1;
  int terminal_ = -1;
  termios line_mode_{};
};

// ISIG stays on for the interrupt character, so the quit and suspend characters have to be
// disabled one by one, or their keys would still raise signals. With ICRNL off, Enter arrives as
// CR instead of LF.
TEST_F(TerminalModeTest, KeyModeLeavesOnlyCtrlCASignal) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kKeys));
  const termios mode = Mode();
  EXPECT_EQ(mode.c_lflag & (ECHO | ICANON | IEXTEN), 0u);
  EXPECT_NE(mode.c_lflag & ISIG, 0u);
  EXPECT_EQ(mode.c_iflag & ICRNL, 0u);
  EXPECT_EQ(mode.c_cc[VQUIT], _POSIX_VDISABLE);
  EXPECT_EQ(mode.c_cc[VSUSP], _POSIX_VDISABLE);
  EXPECT_EQ(mode.c_cc[VINTR], line_mode_.c_cc[VINTR]);
}

// A transcript that tee shows on the keys' terminal needs CR before LF.
TEST_F(TerminalModeTest, KeysAloneKeepTheOutputProcessing) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kKeys));
  EXPECT_EQ(Mode().c_oflag, line_mode_.c_oflag);
}

TEST_F(TerminalModeTest, KeysAndScreenOnOneTerminalGetBoth) {
  for (const auto& [first, second] : {std::pair{TerminalUse::kKeys, TerminalUse::kScreen},
                                      std::pair{TerminalUse::kScreen, TerminalUse::kKeys}}) {
    ASSERT_TRUE(TakeTerminal(terminal_, first));
    ASSERT_TRUE(TakeTerminal(terminal_, second));
    const termios mode = Mode();
    EXPECT_EQ(mode.c_oflag & OPOST, 0u);
    EXPECT_EQ(mode.c_lflag & (ECHO | ICANON), 0u);
    // Puts the line mode back, so that the second order does not pass on settings left by the
    // first.
    ReleaseTerminal(terminal_);
  }
}

TEST_F(TerminalModeTest, TheScreenAloneOnlyLosesOutputProcessing) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kScreen));
  const termios mode = Mode();
  EXPECT_EQ(mode.c_oflag & OPOST, 0u);
  EXPECT_EQ(mode.c_lflag, line_mode_.c_lflag);
  EXPECT_EQ(mode.c_iflag, line_mode_.c_iflag);
}

TEST_F(TerminalModeTest, KeysGivenUpLeaveTheScreenMode) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kScreen));
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kKeys));
  // Gives back the keys' share only: the local flags return to line mode while OPOST stays off for
  // the screen.
  StopTakingKeys(terminal_);
  const termios mode = Mode();
  EXPECT_EQ(mode.c_oflag & OPOST, 0u);
  EXPECT_EQ(mode.c_lflag, line_mode_.c_lflag);
}

TEST_F(TerminalModeTest, RestoredAndTakenAgainAsForAStop) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kScreen));
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kKeys));
  // Restores the settings without forgetting the uses, since RetakeTerminals must bring back both
  // keys and screen without being told which.
  RestoreTerminals();
  EXPECT_EQ(Mode().c_lflag, line_mode_.c_lflag);
  EXPECT_EQ(Mode().c_oflag, line_mode_.c_oflag);
  RetakeTerminals();
  EXPECT_EQ(Mode().c_lflag & (ECHO | ICANON), 0u);
  EXPECT_EQ(Mode().c_oflag & OPOST, 0u);
}

TEST_F(TerminalModeTest, ReleasedTheLineModeIsBack) {
  ASSERT_TRUE(TakeTerminal(terminal_, TerminalUse::kKeys));
  ReleaseTerminal(terminal_);
  EXPECT_EQ(Mode().c_lflag, line_mode_.c_lflag);
  EXPECT_EQ(Mode().c_cc[VQUIT], line_mode_.c_cc[VQUIT]);
}

// A pipe has no termios settings to change, so taking it has to report false.
TEST(TerminalModeNotATerminalTest, APipeIsNotTaken) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(TakeTerminal(ends[0], TerminalUse::kKeys));
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace matice::posix
