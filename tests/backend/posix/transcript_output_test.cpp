/*
 * Drives a TranscriptOutput through a real pipe and pseudo-terminal and checks which bytes reach
 * each of them. SetUp opens both, Output() builds the object on the pipe's write end, and EchoTo()
 * hands it the terminal. Each test then writes and flushes in steps, and Transcript() and Echo()
 * drain what has arrived since they were last called, so the order of the expectations matters.
 */
#include "backend/posix/transcript_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include "test_pty.h"

namespace matice::posix {
namespace {

// Polls with a zero timeout, so it returns once nothing waits instead of blocking; an empty string
// means that nothing was written. A closed other side also makes poll() return, and the read count
// of 0 or less then ends the loop.
std::string ReadWaiting(int fd) {
  std::string got;
  char chunk[4096];
  while (poll(std::array{pollfd{fd, POLLIN, 0}}.data(), 1, 0) > 0) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    got.append(chunk, static_cast<std::size_t>(count));
  }
  return got;
}

// The transcript into a pipe, as to tee, and the keys from a terminal of
// the test's own, whose other side shows what the echo wrote to it.
class TranscriptOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(pipe_), 0);
    ASSERT_NO_FATAL_FAILURE(OpenTestPty(O_RDONLY, master_, terminal_));
  }
  void TearDown() override {
    for (int fd : {pipe_[0], pipe_[1], master_, terminal_}) {
      if (fd >= 0) close(fd);
    }
  }
  TranscriptOutput& Output(std::function<void(int)> on_failure = {}) {
    output_.emplace(pipe_[1], vt::Glyphs::kAsciiPlaceholders, std::move(on_failure));
    return *output_;
  }
  std::string Transcript() { return ReadWaiting(pipe_[0]); }
  std::string Echo() { return ReadWaiting(master_); }

  int pipe_[2] = {-1, -1};
  int master_ = -1;
  int terminal_ = -1;  // open for reading only, as a shell's stdin may be
  std::optional<TranscriptOutput> output_;
};

// The backspace takes the 4 out of the pending line, so one column is blanked in the echo and the
// pipe gets 3 with a bare line feed.
TEST_F(TranscriptOutputTest, TypedLineEchoedThenWrittenOnce) {
  TranscriptOutput& output = Output();
  output.EchoTo(terminal_);
  output.Write("Zadaj rozmer matice\r\n");
  output.Flush();
  EXPECT_EQ(Transcript(), "Zadaj rozmer matice\n");
  EXPECT_EQ(Echo(), "");
  output.Write("34");
  output.Flush();
  output.Write("\b \b");
  output.Flush();
  EXPECT_EQ(Transcript(), "");
  EXPECT_EQ(Echo(), "34\b \b");
  output.Write("\r\n");
  output.Flush();
  EXPECT_EQ(Echo(), "\r \r");
  EXPECT_EQ(Transcript(), "3\n");
}

TEST_F(TranscriptOutputTest, TheEchoIsTakenBackAtTheEnd) {
  TranscriptOutput& output = Output();
  output.EchoTo(terminal_);
  output.Write("12");
  output.Flush();
  EXPECT_EQ(Echo(), "12");
  output.FlushAll();
  EXPECT_EQ(Echo(), "\r  \r");
  EXPECT_EQ(Transcript(), "12");
}

TEST_F(TranscriptOutputTest, WithoutAnEchoTheTranscriptAlone) {
  TranscriptOutput& output = Output();
  output.Write("12");
  output.Flush();
  output.Write("\r\n");
  output.Flush();
  EXPECT_EQ(Transcript(), "12\n");
  EXPECT_EQ(Echo(), "");
}

TEST_F(TranscriptOutputTest, AFailedWriteIsReportedWithItsCause) {
  // Writing to a pipe without a reader raises SIGPIPE, which would end the test program; ignored,
  // the write fails with EPIPE instead.
  const auto ignored = signal(SIGPIPE, SIG_IGN);
  close(pipe_[0]);
  // Keeps TearDown from closing this number a second time.
  pipe_[0] = -1;
  std::optional<int> failure;
  TranscriptOutput& output = Output([&](int error) { failure = error; });
  output.EchoTo(terminal_);
  output.Write("12");
  output.Flush();
  // The unfinished line has gone only to the echo, so the broken pipe is not noticed until the
  // line ends.
  EXPECT_FALSE(failure);
  output.Write("\r\n");
  output.Flush();
  signal(SIGPIPE, ignored);
  EXPECT_EQ(failure, EPIPE);
  EXPECT_EQ(Echo(), "12\r  \r");
}

}  // namespace
}  // namespace matice::posix
