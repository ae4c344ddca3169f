// The termios modes the program sets, and their undoing however the process
// ends or stops. Up to two terminals are taken: the one the keys come from
// (key mode) and the one the screen is drawn on (output post-processing
// off, so that LF moves straight down and nothing is added to what the
// renderer sends). When both are the same terminal, it gets both. Keys
// alone keep the output processing: a plain transcript shown on that
// terminal (through tee) needs its LF turned into CR LF. The saved modes
// live in one place, here.
#pragma once

namespace matice::posix {

enum class TerminalUse {
  // No echo, no line editing, CR arriving as CR; Ctrl+S, Ctrl+Q, Ctrl+V,
  // Ctrl+O, Ctrl+Y, Ctrl+Z and Ctrl+\ arrive as bytes. Only Ctrl+C keeps its
  // signal. Output as it was.
  kKeys,
  // Output post-processing off; input as it was.
  kScreen,
};

// Saves the mode of the terminal `fd` (the first time that terminal is
// taken) and sets the mode for `use`. Returns false, changing nothing, when
// `fd` is not a terminal.
bool TakeTerminal(int fd, TerminalUse use);

// The terminal `fd`, taken for keys, is only the screen from now on.
void StopTakingKeys(int fd);

// Gives the terminal `fd` back as it was saved, and forgets it.
void ReleaseTerminal(int fd);

// Puts every saved mode back, keeping them saved, so that RetakeTerminals
// can set the program's modes again. Async-signal-safe; harmless when
// nothing was saved or when called again.
void RestoreTerminals();

// After a stop: sets the program's modes again on every terminal taken.
// A stop signal that comes meanwhile (the process was continued in the
// background) is waited through.
void RetakeTerminals();

}  // namespace matice::posix
