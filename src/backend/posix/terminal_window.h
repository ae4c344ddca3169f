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

// Once the program's output needs to know where the cursor stood at
// start-up: reads from `in_fd` (in key mode) into `input` until the
// start-up batch's cursor answer is in, or the batch was answered without
// it, or 200 ms have passed since the first query, or far more has been
// typed meanwhile than the program will read ahead. The rest stays in
// `input` as keys, and the answers with it, for the key stream to pass.
std::optional<Position> AwaitStartUpCursor(int in_fd, vt::TerminalInput& input);

}  // namespace matice::posix
