#include "transcript_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "fd_io.h"
#include "terminal_window.h"

namespace matice::posix {
namespace {

// How long the echo waits for tee to take the lines before it, at most: a
// reader that takes nothing must not stall the typing.
constexpr int kReaderPatienceMs = 250;

bool IsPipe(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
}

bool SameTerminal(int fd, int other_fd) {
  struct stat one {};
  struct stat other {};
  return isatty(fd) && isatty(other_fd) && fstat(fd, &one) == 0 && fstat(other_fd, &other) == 0 &&
         one.st_rdev == other.st_rdev;
}

bool Writable(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

std::size_t Unread(int fd) {
  int unread = 0;
  return ioctl(fd, FIONREAD, &unread) == 0 && unread > 0 ? static_cast<std::size_t>(unread) : 0;
}

void SleepOneMs() {
  poll(nullptr, 0, 1);
}

}  // namespace

TranscriptOutput::TranscriptOutput(int fd, vt::Glyphs glyphs, std::function<void(int)> on_failure)
    : fd_(fd),
      into_pipe_(IsPipe(fd)),
      glyphs_(glyphs),
      transcript_(glyphs),
      on_failure_(std::move(on_failure)) {}

TranscriptOutput::~TranscriptOutput() {
  if (echo_fd_opened_) close(echo_fd_);
}

// The keys' descriptor may be open for reading only; the terminal opened by
// its name can always be written by its user.
void TranscriptOutput::EchoTo(int keys_fd) {
  if (SameTerminal(fd_, keys_fd)) {
    echo_fd_ = fd_;
  } else if (const char* name = ttyname(keys_fd); name != nullptr) {
    echo_fd_ = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    echo_fd_opened_ = echo_fd_ >= 0;
  }
  if (echo_fd_ < 0 && isatty(keys_fd) && Writable(keys_fd)) echo_fd_ = keys_fd;
  if (echo_fd_ >= 0) echo_.emplace(glyphs_, QueryWindowSize(echo_fd_).width);
}

void TranscriptOutput::Flush() {
  held_ += transcript_.TakeLines();
  Send(false);
}

// What follows the transcript on the terminal (the error report, the
// shell's prompt) comes after all of it.
void TranscriptOutput::FlushAll() {
  held_ += transcript_.TakeAll();
  Send(true);
  if (echo_) WaitForTheReader();
}

// The shell has had the terminal (a stop), or the terminal's size changed:
// the line is taken back now, and the next flush shows it again from the
// start of the row.
void TranscriptOutput::ForgetScreen(int /*terminal_width*/, int /*terminal_height*/) {
  if (!echo_) return;
  echo_->Resize(QueryWindowSize(echo_fd_).width);
  WriteEcho(echo_->TakeBack());
}

// The echo is taken back before the lines that end it are written, and
// shows the new unfinished line after them. The held lines' buffer is kept
// for the next ones.
void TranscriptOutput::Send(bool last) {
  if (!echo_) {
    WriteTranscript(held_);
    held_.clear();
    return;
  }
  const std::string before = held_.empty() && !last ? std::string() : echo_->TakeBack();
  const std::string after =
      last ? std::string() : echo_->Show(transcript_.UnfinishedLine(), transcript_.Column());
  if (echo_fd_ == fd_) {
    WriteTranscript(before + held_ + after);
    held_.clear();
    return;
  }
  WriteEcho(before);
  WriteTranscript(held_);
  held_.clear();
  if (after.empty()) return;
  WaitForTheReader();
  WriteEcho(after);
}

void TranscriptOutput::WriteTranscript(std::string_view bytes) {
  if (bytes.empty() || WriteAll(fd_, bytes) || !on_failure_) return;
  const int error = errno;
  if (echo_ && echo_fd_ != fd_) WriteEcho(echo_->TakeBack());
  on_failure_(error);
}

// The echo is the screen's: its failures pass silently.
void TranscriptOutput::WriteEcho(std::string_view bytes) const {
  if (!bytes.empty()) WriteAllIfPossible(echo_fd_, bytes);
}

// The lines in the pipe are tee's to copy onto the terminal the echo writes
// to; once the pipe is empty, a moment more lets tee finish its write.
void TranscriptOutput::WaitForTheReader() const {
  if (!into_pipe_ || echo_fd_ == fd_ || Unread(fd_) == 0) return;
  for (int waited_ms = 0; waited_ms < kReaderPatienceMs && Unread(fd_) > 0; ++waited_ms) {
    SleepOneMs();
  }
  SleepOneMs();
}

}  // namespace matice::posix
