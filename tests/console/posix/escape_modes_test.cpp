/*
 * Opens and closes terminal modes on the write end of a pipe and compares the bytes that come out
 * at the read end. A mode is opened on a descriptor, CloseOpenModes writes the off strings, and
 * ReopenModes writes the on strings again. The two modes are shared by the tests, so each test
 * that opens one also closes it before it returns.
 */
#include "console/posix/escape_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace matice::posix {
namespace {

// The registry writes to a descriptor; a pipe shows what it wrote.
class TerminalModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
    // The write end stays open during a test, so a blocking read on an empty pipe would hang.
    // Without blocking it fails, which ends the loop in Written.
    fcntl(ends_[0], F_SETFL, O_NONBLOCK);
  }
  void TearDown() override {
    close(ends_[0]);
    close(ends_[1]);
  }
  std::string Written() {
    std::string bytes;
    char chunk[256];
    for (ssize_t got; (got = read(ends_[0], chunk, sizeof chunk)) > 0;) bytes.append(chunk, got);
    return bytes;
  }
  int terminal() const { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

// The modes live as long as the process, as the registry requires.
RegisteredMode& Outer() {
  static RegisteredMode mode("<outer-off>", "<outer-on>");
  return mode;
}
RegisteredMode& Inner() {
  static RegisteredMode mode("<inner-off>", "<inner-on>");
  return mode;
}

TEST_F(TerminalModesTest, NothingOpenWritesNothing) {
  CloseOpenModes();
  ReopenModes();
  EXPECT_EQ(Written(), "");
}

TEST_F(TerminalModesTest, ClosingEndsASequenceInProgressThenUndoesTheLatestFirst) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  CloseOpenModes();
  EXPECT_EQ(Written(), "\x18<inner-off><outer-off>");
  Inner().Closed();
  Outer().Closed();
}

TEST_F(TerminalModesTest, ModesStayOpenForTheReopeningAfterAStop) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  CloseOpenModes();
  // Drains the off strings, so the next comparison sees only what the reopening wrote.
  Written();
  ReopenModes();
  EXPECT_EQ(Written(), "<outer-on><inner-on>");
  Inner().Closed();
  Outer().Closed();
}

TEST_F(TerminalModesTest, AClosedModeIsLeftAlone) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  Inner().Closed();
  CloseOpenModes();
  EXPECT_EQ(Written(), "\x18<outer-off>");
  EXPECT_TRUE(Outer().is_open());
  EXPECT_FALSE(Inner().is_open());
  Outer().Closed();
}

}  // namespace
}  // namespace matice::posix
