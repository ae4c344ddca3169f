// What the terminal tells at start-up: the size of its window, and where
// its cursor stands.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"

namespace matice::posix {

struct WindowSize {
  int width;
  int height;
};

// The terminal's size as the kernel knows it; 80 x 25 when it does not.
WindowSize QueryWindowSize(int fd);

// Asks the terminal where its cursor is (writing to `out_fd`, reading the
// answer from `in_fd`, which must be in key mode) and waits a short while
// for the answer. Whatever else arrives meanwhile, typed ahead, is appended
// to `typed_ahead`. Nothing when no answer came in time.
std::optional<Position> QueryCursor(int out_fd, int in_fd, std::string& typed_ahead);

}  // namespace matice::posix
