// What the terminal tells at start-up: the size of its window, and where
// its cursor stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/core/screen.h"
#include "console/vt/terminal_answers.h"

namespace matice::posix {

struct WindowSize {
  int width;
  int height;
};

// The terminal's size as the kernel knows it; 80 x 25 when it does not.
WindowSize QueryWindowSize(int fd);

// The window the program takes on a terminal of `terminal` size, at most
// kMaxWindowSide (console/core/screen.h) each way.
WindowSize CappedWindow(WindowSize terminal);

// `cursor` as a place inside `window`: a cursor beyond the capped window is
// taken to be at its nearest edge.
Position CursorInWindow(Position cursor, WindowSize window);

// What the terminal answered at start-up.
struct TerminalReply {
  std::optional<Position> cursor;
  bool speaks_kitty_keys = false;  // it answered the keyboard flags query
};

// Writes `queries` (ended by the device attributes query, which every
// terminal answers last) to `out_fd` and reads the answers from `in_fd`,
// which must be in key mode, waiting a short while for them. Whatever else
// arrives meanwhile, typed ahead, is appended to `typed_ahead`.
vt::TerminalAnswers AskTerminal(int out_fd, int in_fd, std::string_view queries,
                                std::string& typed_ahead);

// Asks the terminal where its cursor is and which keyboard flags it has,
// with the device attributes query after them (writing to `out_fd`,
// reading the answers from `in_fd`, which must be in key mode), and waits a
// short while for the answers. Whatever else arrives meanwhile, typed ahead,
// is appended to `typed_ahead`.
TerminalReply QueryTerminal(int out_fd, int in_fd, std::string& typed_ahead);

}  // namespace matice::posix
