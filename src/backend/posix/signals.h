// What signals mean to the program while it owns a terminal. The handlers
// only do what is safe inside a handler (write(2), tcflush, tcsetattr, flags):
//
//   SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE   close the open modes
//       (escape_modes.h), restore the terminals (termios_settings.h), and
//       end the process by the signal's default action, so the shell sees
//       the usual status (130 for Ctrl+C)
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

// Installs the handlers, once; signals that are ignored (SIGHUP under
// nohup) stay ignored.
void InstallSignalHandlers();

// Readable when a signal event is waiting; -1 before InstallSignalHandlers.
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
