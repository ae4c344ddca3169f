#include "terminal_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace matice::posix {
namespace {

termios saved_mode;
volatile sig_atomic_t saved_fd = -1;

// The signals that end the process by default and may come while the
// terminal is in key mode.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};

// SA_RESETHAND has already put back the default action, so raising the
// signal again ends the process as if no handler had been there: the shell
// sees the usual status (130 for Ctrl+C).
void RestoreAndEnd(int signal) {
  RestoreTerminalMode();
  raise(signal);
}

void RestoreOnEndingSignals() {
  for (int signal : kEndingSignals) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
    struct sigaction action {};
    action.sa_handler = RestoreAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, nullptr);
  }
}

void RestoreAtExit() {
  static bool registered = false;
  if (!registered) std::atexit(RestoreTerminalMode);
  registered = true;
}

termios KeyMode(termios mode) {
  // CR stays CR (Enter), LF stays LF (Ctrl+J); Ctrl+S and Ctrl+Q are keys,
  // not flow control; all eight bits arrive.
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK | PARMRK);
  // No echo and no line editing; without IEXTEN, Ctrl+V and Ctrl+O are keys.
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Signals stay on for Ctrl+C and Ctrl+\, but Ctrl+Z (and Ctrl+Y where
  // it suspends) must arrive as keys.
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  mode.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // LF moves down only, as the renderer expects
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

bool EnterKeyMode(int fd) {
  termios mode{};
  if (!isatty(fd) || tcgetattr(fd, &mode) != 0) return false;
  if (saved_fd < 0) {
    saved_mode = mode;
    RestoreAtExit();
    RestoreOnEndingSignals();
    saved_fd = fd;
  }
  // TCSANOW keeps the keys typed ahead and lets what was already written
  // go out as it was.
  const termios key_mode = KeyMode(mode);
  return tcsetattr(fd, TCSANOW, &key_mode) == 0;
}

void RestoreTerminalMode() {
  if (saved_fd >= 0) tcsetattr(saved_fd, TCSANOW, &saved_mode);
}

}  // namespace matice::posix
