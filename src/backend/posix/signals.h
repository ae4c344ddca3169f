// What signals mean to the program while it owns a terminal. The handlers
// only do what is safe inside a handler (write(2), tcflush, tcsetattr,
// sigaction, raise, flags):
//
//   every signal whose default ends the process (SIGINT, SIGTERM, SIGHUP,
//   SIGPIPE, SIGUSR1, SIGALRM, the realtime ones..., and the program's own
//       faults: SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL)   close the open
//       modes (escape_modes.h), restore the terminals (termios_settings.h),
//       and end the process by the signal's previous action, so the shell
//       sees the usual status (130 for Ctrl+C); from the background, or
//       stopped, the terminal is the shell's and is left alone
//   SIGTSTP, SIGTTIN, SIGTTOU   the same, then stop by the default action;
//       once continued, the main flow is told
//   SIGCONT   the main flow is told: it takes the terminals again, opens
//       the modes again and repaints the whole screen
//   SIGWINCH  the main flow is told: it repaints for the new size
//
// The main flow learns of these through a descriptor that becomes readable
// (so a wait for a key wakes up) and TakeSignalEvents.
#pragma once

namespace matice::posix {

// Installs the handlers, once, even when no descriptor is left for the wake
// pipe; signals that are ignored (SIGHUP under nohup) stay ignored.
void InstallSignalHandlers();

// Readable when a signal event is waiting; -1 before InstallSignalHandlers,
// or when the pipe could not be opened.
int SignalWakeFd();

struct SignalEvents {
  bool resized = false;
  bool continued = false;
  // The stop closed the open modes, so they are to be opened again; a stop
  // in the background leaves the terminal alone, and SIGSTOP cannot be seen.
  bool modes_closed = false;
};

// The events since the last call; empties the wake descriptor.
SignalEvents TakeSignalEvents();

}  // namespace matice::posix
