// One start-up and shut-down of a program on a POSIX terminal, the same
// for the console backend and for matice-keydebug. The start-up, in order:
//
//   TakeKeys     the keys' terminal into key mode (termios_settings.h);
//                what was typed while it was still in line mode is kept
//                as the first keys
//   TakeScreen   the screen's terminal taken and its window size read; the
//                start-up queries asked (terminal_window.h): where the
//                cursor is, and whether the kitty keyboard protocol is
//                spoken. Nothing is waited for: the output asks for the
//                cursor's answer when it needs it (ArrivedCursor,
//                AwaitCursor; terminal_output.h)
//   KeyStream    the keys as the terminal sends them (terminal_keys.h):
//                first what was typed during the start-up, then the rest,
//                ESCDELAY read. The answers are taken out of the keys
//                whenever they come, and the answer to the flags query
//                switches the protocol on then: the program's flags pushed
//                (kitty_flags.h)
//
// Continue takes the terminals again after a stop, and the orderly end, End:
// the flags popped while the keys are still in key mode, the answers still
// owed to the program's queries taken (terminal_window.h), every open mode
// closed (escape_modes.h), the terminals restored. From the first step on,
// an exit or a signal that ends the process closes the open modes and
// restores the terminals too.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/core/screen.h"
#include "backend/vt/terminal_answers.h"
#include "fd_io.h"
#include "terminal_keys.h"
#include "terminal_window.h"

namespace matice::posix {

class TerminalSession {
 public:
  // The keys are read from `keys_fd`, the screen is drawn on `screen_fd`.
  // Installs the signal handlers (signals.h) and the restore at exit.
  TerminalSession(int keys_fd, int screen_fd);
  // The key stream refers to it.
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() = default;

  // Returns false, changing nothing, when the keys do not come from a
  // terminal.
  bool TakeKeys();
  // Only when `screen_fd` is a terminal that the program draws on. Returns
  // the window the program takes there.
  WindowSize TakeScreen();
  // Where the terminal's cursor stood when it was taken, once its answer has
  // come; nothing before it, or from a terminal that cannot be asked.
  std::optional<Position> ArrivedCursor();
  // The same, waiting for the answer while it may still come in the short
  // wait of AwaitStartUpCursor (terminal_window.h).
  std::optional<Position> AwaitCursor();

  bool keys_from_terminal() const { return keys_from_terminal_; }

  // Once, after TakeKeys found a terminal: the keys read from `bytes`,
  // which reads `keys_fd`. The stream lives no longer than the session.
  // `cursor_told` is called when the answer about the cursor comes.
  std::unique_ptr<TerminalKeys> KeyStream(std::unique_ptr<ByteInput> bytes,
                                          std::function<void()> cursor_told = {});

  // After a stop, once continued (signals.h): the terminals taken again and
  // the modes the stop closed opened again. Returns how many bytes were
  // typed on the keys' terminal meanwhile, in its line mode.
  std::size_t Continue(bool modes_closed);

  // Harmless when called again.
  void End();

 private:
  void CloseScreenForAnswers();

  int keys_fd_;
  int screen_fd_;
  bool keys_from_terminal_ = false;
  vt::TerminalInput input_;  // what came from the keys' terminal
  // With the keys from elsewhere: the screen's terminal opened for its
  // answers, while it owes some, and what came from it.
  int answers_fd_ = -1;
  vt::TerminalInput screen_answers_;
};

// Closes the open modes and restores the terminals, without the orderly
// pop of End: what an exit does on any way out.
void GiveTerminalsBack();

}  // namespace matice::posix
