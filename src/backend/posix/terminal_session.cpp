#include "terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "escape_modes.h"
#include "kitty_flags.h"
#include "signals.h"
#include "termios_settings.h"

namespace matice::posix {
namespace {

bool SameTerminal(int fd, int other_fd) {
  struct stat one {};
  struct stat other {};
  return fstat(fd, &one) == 0 && fstat(other_fd, &other) == 0 && one.st_rdev == other.st_rdev;
}

// With the keys from elsewhere, the terminal's answer is read from the
// terminal itself, opened anew by its name (the screen may be open for
// writing only), in key mode so that the answer is neither echoed nor left
// for the shell; keys typed on it meanwhile are not the program's input and
// are dropped. Returns it, or -1 where it cannot be read back: then nothing
// is asked.
int OpenScreenForAnswers(int screen_fd) {
  const char* name = ttyname(screen_fd);
  if (name == nullptr) return -1;
  const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return -1;
  if (SameTerminal(terminal, screen_fd) && TakeTerminal(terminal, TerminalUse::kKeys)) {
    return terminal;
  }
  close(terminal);
  return -1;
}

std::size_t WaitingInputBytes(int fd) {
  int waiting = 0;
  if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<std::size_t>(waiting);
}

}  // namespace

void GiveTerminalsBack() {
  CloseOpenModes();
  RestoreTerminals();
}

TerminalSession::TerminalSession(int keys_fd, int screen_fd)
    : keys_fd_(keys_fd), screen_fd_(screen_fd) {
  InstallSignalHandlers();
  static const bool restored_at_exit = std::atexit(GiveTerminalsBack) == 0;
  static_cast<void>(restored_at_exit);
}

bool TerminalSession::TakeKeys() {
  keys_from_terminal_ = TakeTerminal(keys_fd_, TerminalUse::kKeys);
  // Typed before the terminal left line mode: nothing else has read it yet.
  if (keys_from_terminal_) input_.Append(TypedInLineMode(TakeWaitingInput(keys_fd_)));
  return keys_from_terminal_;
}

// Nothing is waited for: the program's output goes out at once, and the
// answers are taken whenever they come.
WindowSize TerminalSession::TakeScreen() {
  TakeTerminal(screen_fd_, TerminalUse::kScreen);
  if (keys_from_terminal_) {
    SendQueries(screen_fd_, "", vt::Questions::kStartUp, input_);
  } else {
    answers_fd_ = OpenScreenForAnswers(screen_fd_);
    if (answers_fd_ >= 0) SendQueries(screen_fd_, "", vt::Questions::kStartUp, screen_answers_);
  }
  return CappedWindow(QueryWindowSize(screen_fd_));
}

// With the keys from elsewhere no key stream reads the screen's terminal,
// so what it sent is read here; it stays open while it owes answers (the
// rest is taken at the end).
std::optional<Position> TerminalSession::ArrivedCursor() {
  if (keys_from_terminal_) return input_.start_up_cursor();
  if (answers_fd_ < 0) return std::nullopt;
  screen_answers_.Append(TakeWaitingInput(answers_fd_));
  const std::optional<Position> cursor = screen_answers_.start_up_cursor();
  if (!screen_answers_.owes_answers()) CloseScreenForAnswers();
  return cursor;
}

std::optional<Position> TerminalSession::AwaitCursor() {
  if (keys_from_terminal_) return AwaitStartUpCursor(keys_fd_, input_);
  if (answers_fd_ < 0) return screen_answers_.start_up_cursor();
  const std::optional<Position> cursor = AwaitStartUpCursor(answers_fd_, screen_answers_);
  if (!screen_answers_.owes_answers()) CloseScreenForAnswers();
  return cursor;
}

void TerminalSession::CloseScreenForAnswers() {
  if (answers_fd_ < 0) return;
  StopTakingKeys(answers_fd_);
  close(answers_fd_);
  answers_fd_ = -1;
}

std::unique_ptr<TerminalKeys> TerminalSession::KeyStream(std::unique_ptr<ByteInput> bytes,
                                                         std::function<void()> cursor_told) {
  KeyStreamOptions options{
      .escape_delay_ms = EscapeDelayMs(std::getenv("ESCDELAY")),
      .push_kitty_flags = [this] { PushKittyFlags(screen_fd_, input_); },
      .cursor_told = std::move(cursor_told),
  };
  return std::make_unique<TerminalKeys>(std::move(bytes), input_, std::move(options));
}

// RetakeTerminals keeps what was typed meanwhile, and makes all of it
// readable: the count taken right after it is what the line mode had.
std::size_t TerminalSession::Continue(bool modes_closed) {
  RetakeTerminals();
  if (modes_closed) ReopenModes();
  return keys_from_terminal_ ? WaitingInputBytes(keys_fd_) : 0;
}

// The keyboard flags are popped with the keys still in key mode, so the key
// events sent before the pop are not the shell's; nor are the answers still
// owed, which are read before the terminal is given back.
void TerminalSession::End() {
  PopKittyFlags(screen_fd_, input_);
  if (keys_from_terminal_) TakeOwedAnswers(keys_fd_, input_);
  if (answers_fd_ >= 0) TakeOwedAnswers(answers_fd_, screen_answers_);
  CloseScreenForAnswers();
  GiveTerminalsBack();
}

}  // namespace matice::posix
