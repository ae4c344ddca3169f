// The kitty keyboard protocol on a terminal that answered its flags query
// (terminal_window.h): the program's flags are pushed when the answer
// comes, and popped on every way out, so that the shell
// gets its keyboard back.
#pragma once

#include "backend/vt/terminal_answers.h"

namespace matice::posix {

// The flag of the protocol that reports key releases.
inline constexpr int kReportEventTypes = 2;

// Pushes the program's flags onto the terminal (writing to `out_fd`), as a
// mode of the registry (escape_modes.h): a signal that ends or stops the
// process pops them, and a continue pushes them again. Then asks which
// flags are in force: a terminal may take the push but not every flag in
// it. The answer comes among the keys in `input`
// (vt::Questions::kFlagsInForce) and tells whether key releases are
// reported.
void PushKittyFlags(int out_fd, vt::TerminalInput& input);

// Pops them at an orderly end, while the keys are still in key mode, and
// asks for the device attributes after the pop: reading up to the answer
// (TakeOwedAnswers, terminal_window.h) drops the key events (releases,
// mostly) that the terminal sent before it had the pop. Nothing when they
// are not pushed.
void PopKittyFlags(int out_fd, vt::TerminalInput& input);

}  // namespace matice::posix
