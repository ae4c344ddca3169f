#include "signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "escape_modes.h"
#include "termios_settings.h"

namespace matice::posix {
namespace {

// Every signal whose default action ends the process. The program's own
// faults are among them: whatever ends it, the terminal is given back.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGQUIT, SIGTERM, SIGHUP,  SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// What each ending signal did before the program's handler, put back by the
// handler before the signal is raised again: the default action, or a
// sanitizer's report of a fault.
std::array<struct sigaction, NSIG> previous_actions{};

// A fault from a stack overflow still has a stack to run its handler on.
constexpr std::size_t kHandlerStackBytes = std::size_t{64} * 1024;
alignas(16) char handler_stack[kHandlerStackBytes];

bool installed = false;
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
  if (wake_write < 0) return;  // no pipe: the next look at `pending` sees it
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already wakes the reader.
  [[maybe_unused]] const ssize_t ignored = write(wake_write, &byte, 1);
  errno = saved_errno;
}

// Only the process group in the foreground may set the terminal's modes
// without disturbing the shell's; SIGTTIN and SIGTTOU come to one in the
// background, whose terminal the shell already has. A terminal that is gone
// has no foreground either.
bool InForeground() {
  const pid_t group = getpgrp();
  return tcgetpgrp(STDIN_FILENO) == group || tcgetpgrp(STDOUT_FILENO) == group;
}

// The previous action goes back first, so that a fault inside the handler
// ends the process at once. From the background (or once continued there
// after a stop) the terminal is the shell's, which set its mode at the
// stop: touching it would only stop the process again. Raised again, the
// signal ends the process as if no handler had been there; SA_NODEFER lets
// it through at once.
void CloseAndEnd(int signal) {
  sigaction(signal, &previous_actions[static_cast<std::size_t>(signal)], nullptr);
  if (InForeground()) {
    CloseOpenModes();
    RestoreTerminals();
  }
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

void InstallEndingHandler(int signal) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  // Two names of one number would save the handler itself as the previous
  // action, and raise it for ever.
  if (previous.sa_handler == CloseAndEnd) return;
  previous_actions[static_cast<std::size_t>(signal)] = previous;
  Install(signal, CloseAndEnd, SA_NODEFER | SA_ONSTACK);
}

// The realtime signals end the process by default too; the first few may be
// the C library's own, which SIGRTMIN leaves out.
std::vector<int> RealtimeSignals() {
  std::vector<int> signals;
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX && signal < NSIG; ++signal) {
    signals.push_back(signal);
  }
#endif
  return signals;
}

void OpenHandlerStack() {
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = sizeof handler_stack;
  sigaltstack(&stack, nullptr);
}

}  // namespace

// The handlers that give the terminal back need no descriptor: without the
// wake pipe (no descriptor left) only the waking degrades, and the events
// are seen at the next key or flush.
void InstallSignalHandlers() {
  if (installed) return;
  installed = true;
  OpenWakePipe();
  OpenHandlerStack();
  for (int signal : kEndingSignals) InstallEndingHandler(signal);
  for (int signal : RealtimeSignals()) InstallEndingHandler(signal);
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
