#include "backend/posix/escape_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace matice::posix {
namespace {

// The registry writes to a descriptor; a pipe shows what it wrote.
class EscapeModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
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

TEST_F(EscapeModesTest, NothingOpenWritesNothing) {
  CloseOpenModes();
  ReopenModes();
  EXPECT_EQ(Written(), "");
}

TEST_F(EscapeModesTest, ClosingCancelsASequenceThenLatestFirst) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  CloseOpenModes();
  EXPECT_EQ(Written(), "\x18<inner-off><outer-off>");
  Inner().Closed();
  Outer().Closed();
}

TEST_F(EscapeModesTest, ModesStayOpenForTheReopeningAfterAStop) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  CloseOpenModes();
  Written();
  ReopenModes();
  EXPECT_EQ(Written(), "<outer-on><inner-on>");
  Inner().Closed();
  Outer().Closed();
}

TEST_F(EscapeModesTest, AClosedModeIsLeftAlone) {
  Outer().Opened(terminal());
  Inner().Opened(terminal());
  Inner().Closed();
  CloseOpenModes();
  EXPECT_EQ(Written(), "\x18<outer-off>");
  EXPECT_TRUE(Outer().is_open());
  EXPECT_FALSE(Inner().is_open());
  Outer().Closed();
}

TEST_F(EscapeModesTest, ModesClosedForAStopAreNotClosedAgain) {
  Outer().Opened(terminal());
  CloseOpenModes();
  Written();
  CloseOpenModes();
  EXPECT_EQ(Written(), "");
  ReopenModes();
  ReopenModes();
  EXPECT_EQ(Written(), "<outer-on>");
  Outer().Closed();
}

// A mode whose closing bytes could not be written is still open on the
// terminal: a continue does not open it once more, and it is closed later.
TEST_F(EscapeModesTest, AModeWhoseClosingFailedIsNotReopened) {
  const auto previous = signal(SIGPIPE, SIG_IGN);
  int broken[2];
  ASSERT_EQ(pipe(broken), 0);
  close(broken[0]);
  Outer().Opened(broken[1]);
  CloseOpenModes();
  // The same descriptor now reaches a terminal that reads.
  ASSERT_EQ(dup2(terminal(), broken[1]), broken[1]);
  ReopenModes();
  EXPECT_EQ(Written(), "");
  CloseOpenModes();
  EXPECT_EQ(Written(), "\x18<outer-off>");
  Outer().Closed();
  close(broken[1]);
  signal(SIGPIPE, previous);
}

// A pseudo-terminal whose reader reads nothing until the modes are closed.
class StalledTerminal {
 public:
  StalledTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  StalledTerminal(const StalledTerminal&) = delete;
  StalledTerminal& operator=(const StalledTerminal&) = delete;
  ~StalledTerminal() {
    close(slave_);
    close(master_);
  }
  // Writes to the terminal until it takes no more, even after a pause (the
  // kernel moves what was written on to the reader's side a little later);
  // how many bytes it took.
  std::size_t Fill() {
    const std::string block(4096, 'x');
    std::size_t filled = 0;
    for (int round = 0; round < 100; ++round) {
      std::size_t taken = 0;
      for (ssize_t written; (written = write(slave_, block.data(), block.size())) > 0;) {
        taken += static_cast<std::size_t>(written);
      }
      filled += taken;
      if (taken == 0 && round > 0) break;
      usleep(20000);
    }
    return filled;
  }
  // Everything the terminal has to read, once it reads.
  std::string Read() {
    fcntl(master_, F_SETFL, O_NONBLOCK);
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; (got = read(master_, chunk, sizeof chunk)) > 0;) bytes.append(chunk, got);
    return bytes;
  }
  int slave() const { return slave_; }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(StalledTerminalTest, GetsTheClosingsFirstOnceItReads) {
  StalledTerminal terminal;
  ASSERT_GE(terminal.slave(), 0);
  Outer().Opened(terminal.slave());
  Inner().Opened(terminal.slave());
  const std::size_t filled = terminal.Fill();
  ASSERT_GT(filled, 0u);
  CloseOpenModes();
  // What it had not read yet made room for them, and is gone.
  const std::string read = terminal.Read();
  EXPECT_TRUE(read.ends_with("\x18<inner-off><outer-off>")) << read.substr(read.size() - 40);
  EXPECT_LT(read.size(), filled);
  Inner().Closed();
  Outer().Closed();
}

}  // namespace
}  // namespace matice::posix
