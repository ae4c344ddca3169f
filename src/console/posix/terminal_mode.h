// The terminal mode for reading single keys, and its undoing however the
// process ends: by Exit, by returning from main, or by a signal that ends
// it (SIGINT from Ctrl+C, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE). The saved mode
// lives in one place, here.
#pragma once

#include <string_view>

namespace matice::posix {

// Saves the mode of the terminal `fd` and sets the key mode: no echo, no
// line editing, CR arriving as CR, Ctrl+S, Ctrl+Q, Ctrl+V, Ctrl+O, Ctrl+Y and
// Ctrl+Z arriving as bytes. Ctrl+C and Ctrl+\ keep their signals. Returns
// false, changing nothing, when `fd` is not a terminal.
bool EnterKeyMode(int fd);

// Puts the saved mode back. Async-signal-safe; harmless when nothing was
// saved or when called again.
void RestoreTerminalMode();

// A mode the program opened on the terminal `fd` with control sequences
// (the kitty keyboard flags): RestoreTerminalMode writes `closing_bytes` to
// `fd` first, once, and drops the input queued meanwhile, which is in the
// mode's language and not in the one the next program reads. At most 16
// bytes; empty bytes forget the mode (after it was closed otherwise).
void RegisterModeClosing(int fd, std::string_view closing_bytes);

}  // namespace matice::posix
