// The kitty keyboard protocol on a terminal that answered its flags query
// (terminal_window.h): the program's flags are pushed, at start-up or when
// the answer comes later, and popped on every way out, so that the shell
// gets its keyboard back.
#pragma once

#include "backend/vt/terminal_answers.h"

namespace matice::posix {

// The flag of the protocol that reports key releases.
inline constexpr int kReportEventTypes = 2;

// Pushes the program's flags onto the terminal (writing to `out_fd`), as a
// mode of the registry (escape_modes.h): a signal that ends or stops the
// process pops them, and a continue pushes them again. Then asks, reading
// `in_fd` (in key mode) into `input`, which flags are in force. Returns
// whether key releases are reported: a terminal may take the push but not
// every flag in it.
bool PushKittyFlags(int out_fd, int in_fd, vt::TerminalInput& input);

// The same, without waiting for the answer about the flags in force: it
// comes among the keys in `input` (vt::Questions::kFlagsInForce).
void PushKittyFlagsLate(int out_fd, vt::TerminalInput& input);

// Pops them at an orderly end, while the keys are still in key mode, and
// asks for the device attributes after the pop: reading up to the answer
// (TakeOwedAnswers, terminal_window.h) drops the key events (releases,
// mostly) that the terminal sent before it had the pop. Nothing when they
// are not pushed.
void PopKittyFlags(int out_fd, vt::TerminalInput& input);

}  // namespace matice::posix
