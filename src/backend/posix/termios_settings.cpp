#include "termios_settings.h"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace matice::posix {
namespace {

struct TakenTerminal {
  volatile sig_atomic_t fd = -1;
  dev_t device = 0;
  termios saved{};
  bool keys = false;
  bool screen = false;
};

std::array<TakenTerminal, 2> taken;

termios KeyMode(termios mode) {
  // CR stays CR (Enter), LF stays LF (Ctrl+J); Ctrl+S and Ctrl+Q are keys,
  // not flow control; all eight bits arrive.
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK | PARMRK);
  // No echo and no line editing; without IEXTEN, Ctrl+V and Ctrl+O are keys.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Signals stay on for Ctrl+C alone: Ctrl+\, Ctrl+Z (and Ctrl+Y where it
  // suspends) must arrive as keys.
  mode.c_cc[VQUIT] = _POSIX_VDISABLE;
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  mode.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The renderer's bytes go out as they are: LF is a move down, not CR LF.
termios ScreenMode(termios mode) {
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  return mode;
}

termios ProgramMode(const TakenTerminal& terminal) {
  const termios output = terminal.screen ? ScreenMode(terminal.saved) : terminal.saved;
  return terminal.keys ? KeyMode(output) : output;
}

// TCSANOW keeps the keys typed ahead.
bool Apply(int fd, const termios& mode) {
  for (;;) {
    if (tcsetattr(fd, TCSANOW, &mode) == 0) return true;
    if (errno != EINTR) return false;
  }
}

TakenTerminal* Find(dev_t device) {
  for (TakenTerminal& terminal : taken) {
    if (terminal.fd >= 0 && terminal.device == device) return &terminal;
  }
  return nullptr;
}

TakenTerminal* FreeEntry() {
  for (TakenTerminal& terminal : taken) {
    if (terminal.fd < 0) return &terminal;
  }
  return nullptr;
}

}  // namespace

bool TakeTerminal(int fd, TerminalUse use) {
  struct stat status {};
  termios mode{};
  if (!isatty(fd) || fstat(fd, &status) != 0 || tcgetattr(fd, &mode) != 0) return false;
  TakenTerminal* terminal = Find(status.st_rdev);
  if (terminal == nullptr) {
    terminal = FreeEntry();
    if (terminal == nullptr) return false;
    terminal->saved = mode;
    terminal->device = status.st_rdev;
    terminal->keys = false;
    terminal->screen = false;
    terminal->fd = fd;
  }
  if (use == TerminalUse::kKeys) terminal->keys = true;
  if (use == TerminalUse::kScreen) terminal->screen = true;
  return Apply(terminal->fd, ProgramMode(*terminal));
}

void StopTakingKeys(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return;
  TakenTerminal* terminal = Find(status.st_rdev);
  if (terminal == nullptr || !terminal->keys) return;
  terminal->keys = false;
  Apply(terminal->fd, ProgramMode(*terminal));
}

void ReleaseTerminal(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return;
  TakenTerminal* terminal = Find(status.st_rdev);
  if (terminal == nullptr) return;
  Apply(terminal->fd, terminal->saved);
  terminal->fd = -1;
}

void RestoreTerminals() {
  const int saved_errno = errno;
  for (const TakenTerminal& terminal : taken) {
    if (terminal.fd >= 0) tcsetattr(terminal.fd, TCSANOW, &terminal.saved);
  }
  errno = saved_errno;
}

void RetakeTerminals() {
  for (const TakenTerminal& terminal : taken) {
    if (terminal.fd >= 0) Apply(terminal.fd, ProgramMode(terminal));
  }
}

}  // namespace matice::posix
