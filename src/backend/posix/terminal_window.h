// What the terminal tells at start-up: the size of its window, and where
// its cursor stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/screen.h"
#include "backend/vt/terminal_answers.h"

namespace matice::posix {

struct WindowSize {
  int width;
  int height;
};

// The terminal's size as the kernel knows it; 80 x 25 when it does not.
WindowSize QueryWindowSize(int fd);

// The window the program takes on a terminal of `terminal` size, at most
// kMaxWindowSide (backend/core/screen.h) each way.
WindowSize CappedWindow(WindowSize terminal);

// `cursor` as a place inside `window`: a cursor beyond the capped window is
// taken to be at its nearest edge.
Position CursorInWindow(Position cursor, WindowSize window);

// What the terminal answered at start-up.
struct TerminalReply {
  std::optional<Position> cursor;
  bool speaks_kitty_keys = false;  // it answered the keyboard flags query
};

// Writes `before`, then the queries of `questions` (ended by the device
// attributes query) to `out_fd`, and marks their answers expected in
// `input`, without waiting for them.
void SendQueries(int out_fd, std::string_view before, vt::Questions questions,
                 vt::TerminalInput& input);

// Before the terminal is given back: reads from `in_fd` (still in key mode)
// into `input` while answers are owed, at most about a second after the
// last query was sent, so that none of them reaches the shell. A terminal
// that has never answered is silent and costs nothing.
void TakeOwedAnswers(int in_fd, vt::TerminalInput& input);

// Sends as SendQueries does `before`, then the queries of `questions` (ended by the device
// attributes query, which every terminal answers last) to `out_fd`, and
// reads what comes from `in_fd` (in key mode) into `input`, waiting a short
// while: until the answers are in, or 200 ms have passed, or far more
// has been typed meanwhile than the program will read ahead. Returns the
// answers that came; the rest stays in `input` as keys, and an answer that
// comes later is taken from it there.
std::vector<vt::Answer> AskTerminal(int out_fd, int in_fd, std::string_view before,
                                    vt::Questions questions, vt::TerminalInput& input);

// Asks the terminal where its cursor is and which keyboard flags it has, as
// AskTerminal does.
TerminalReply QueryTerminal(int out_fd, int in_fd, vt::TerminalInput& input);

}  // namespace matice::posix
