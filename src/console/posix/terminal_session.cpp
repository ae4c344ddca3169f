#include "terminal_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "escape_modes.h"
#include "kitty_keyboard.h"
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
// writing only), in key mode for that moment so that the answer is neither
// echoed nor left for the shell; keys typed on it meanwhile are not the
// program's input and are dropped. Where it cannot be read back, nothing is
// asked.
std::optional<Position> QueryCursorOfScreen(int screen_fd) {
  const char* name = ttyname(screen_fd);
  if (name == nullptr) return std::nullopt;
  const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return std::nullopt;
  std::optional<Position> cursor;
  if (SameTerminal(terminal, screen_fd) && TakeTerminal(terminal, TerminalUse::kKeys)) {
    std::string dropped;
    cursor = QueryTerminal(screen_fd, terminal, dropped).cursor;
    StopTakingKeys(terminal);
  }
  close(terminal);
  return cursor;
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
  if (keys_from_terminal_) typed_ahead_ = TypedInLineMode(TakeWaitingInput(keys_fd_));
  return keys_from_terminal_;
}

ScreenStart TerminalSession::TakeScreen() {
  TakeTerminal(screen_fd_, TerminalUse::kScreen);
  const WindowSize window = CappedWindow(QueryWindowSize(screen_fd_));
  TerminalReply reply;
  if (keys_from_terminal_) {
    reply = QueryTerminal(screen_fd_, keys_fd_, typed_ahead_);
  } else {
    reply.cursor = QueryCursorOfScreen(screen_fd_);
  }
  answer_may_follow_ = keys_from_terminal_ && !reply.cursor;
  kitty_keys_ = keys_from_terminal_ && reply.speaks_kitty_keys;
  key_releases_ = kitty_keys_ && PushKittyKeys(screen_fd_, keys_fd_, typed_ahead_);
  return {window, reply.cursor};
}

std::unique_ptr<TerminalKeys> TerminalSession::KeyStream(std::unique_ptr<ByteInput> input) {
  const KeyProtocol protocol = kitty_keys_ ? KeyProtocol::kKitty : KeyProtocol::kClassic;
  return std::make_unique<TerminalKeys>(std::move(input), std::move(typed_ahead_),
                                        answer_may_follow_, EscapeDelayMs(std::getenv("ESCDELAY")),
                                        protocol);
}

// The keyboard flags are popped with the keys still in key mode, so the key
// events sent before the pop are not the shell's.
void TerminalSession::End() {
  PopKittyKeys(screen_fd_, keys_fd_);
  GiveTerminalsBack();
}

}  // namespace matice::posix
