#include "signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "escape_modes.h"
#include "termios_settings.h"

namespace matice::posix {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

int wake_read = -1;
int wake_write = -1;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t modes_closed = 0;
// Set with any of the flags above, so that a look with no event waiting
// costs no system call.
volatile sig_atomic_t pending = 0;

void Wake() {
  pending = 1;
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already wakes the reader.
  [[maybe_unused]] const ssize_t ignored = write(wake_write, &byte, 1);
  errno = saved_errno;
}

// SA_RESETHAND has already put back the default action, so raising the
// signal again ends the process as if no handler had been there.
void CloseAndEnd(int signal) {
  CloseOpenModes();
  RestoreTerminals();
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void CloseAndStop(int signal);

void InstallStopHandler(int signal) {
  Install(signal, CloseAndStop, SA_RESTART);
}

// Only the process group in the foreground may set the terminal's modes
// without disturbing the shell's; SIGTTIN and SIGTTOU come to one in the
// background, whose terminal the shell already has.
bool InForeground() {
  const pid_t group = getpgrp();
  return tcgetpgrp(STDIN_FILENO) == group || tcgetpgrp(STDOUT_FILENO) == group;
}

// The signal stays blocked in its handler; it is unblocked for the stop.
// In an orphaned process group the stop is discarded and raise returns at
// once; either way the program then takes its terminal back.
void CloseAndStop(int signal) {
  const int saved_errno = errno;
  if (InForeground()) {
    CloseOpenModes();
    RestoreTerminals();
    modes_closed = 1;
  }
  Install(signal, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  InstallStopHandler(signal);
  continued = 1;
  Wake();
  errno = saved_errno;
}

void OnContinue(int) {
  continued = 1;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

bool IsIgnored(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

bool OpenWakePipe() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  for (int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  wake_read = ends[0];
  wake_write = ends[1];
  return true;
}

}  // namespace

void InstallSignalHandlers() {
  if (wake_read >= 0 || !OpenWakePipe()) return;
  for (int signal : kEndingSignals) {
    if (!IsIgnored(signal)) Install(signal, CloseAndEnd, SA_RESETHAND | SA_NODEFER);
  }
  for (int signal : kStopSignals) {
    if (!IsIgnored(signal)) InstallStopHandler(signal);
  }
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
}

int SignalWakeFd() {
  return wake_read;
}

// The flags are read and cleared with the signals that set them held back,
// so that none is lost in between. A signal that comes just after the look
// at `pending` has made the wake descriptor readable: the next wait wakes.
SignalEvents TakeSignalEvents() {
  if (pending == 0) return {};
  sigset_t held;
  sigset_t before;
  sigemptyset(&held);
  for (int signal : {SIGWINCH, SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &before);
  char drained[64];
  while (wake_read >= 0 && read(wake_read, drained, sizeof drained) > 0) {
  }
  const SignalEvents events{
      .resized = resized != 0, .continued = continued != 0, .modes_closed = modes_closed != 0};
  resized = 0;
  continued = 0;
  modes_closed = 0;
  pending = 0;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return events;
}

}  // namespace matice::posix
