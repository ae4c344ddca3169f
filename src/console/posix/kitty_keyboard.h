// The kitty keyboard protocol on a terminal that answered its flags query
// (terminal_window.h): the program's flags are pushed at start-up and
// popped on every way out, so that the shell gets its keyboard back.
#pragma once

#include <string>

namespace matice::posix {

// Pushes the program's flags onto the terminal (writing to `out_fd`), as a
// mode of the registry (escape_modes.h): a signal that ends or stops the
// process pops them, and a continue pushes them again. Then asks, reading
// `in_fd` (in key mode), which flags are in force; keys typed meanwhile are
// appended to `typed_ahead`. Returns whether key releases are reported: a
// terminal may take the push but not every flag in it.
bool PushKittyKeys(int out_fd, int in_fd, std::string& typed_ahead);

// Pops them at an orderly end, while `in_fd` is still in key mode: asks for
// the device attributes after the pop and drops everything up to the
// answer, which are the key events (releases, mostly) that the terminal
// sent before it had the pop. Nothing when they are not pushed.
void PopKittyKeys(int out_fd, int in_fd);

}  // namespace matice::posix
