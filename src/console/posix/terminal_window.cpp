#include "terminal_window.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cstdint>

#include "clock.h"
#include "console/vt/escape_sequences.h"
#include "fd_io.h"

namespace matice::posix {
namespace {

constexpr WindowSize kFallbackSize{80, 25};

// Long enough for any terminal that answers at all, even over ssh, short
// enough not to be noticed when none does. Every terminal answers the device
// attributes query last, so the wait normally ends as soon as that is in.
constexpr int kAnswerWaitMs = 200;

}  // namespace

WindowSize QueryWindowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return kFallbackSize;
  }
  return {size.ws_col, size.ws_row};
}

WindowSize CappedWindow(WindowSize terminal) {
  return {std::min(terminal.width, kMaxWindowSide), std::min(terminal.height, kMaxWindowSide)};
}

Position CursorInWindow(Position cursor, WindowSize window) {
  return {std::clamp(cursor.column, 1, window.width), std::clamp(cursor.row, 1, window.height)};
}

vt::TerminalAnswers AskTerminal(int out_fd, int in_fd, std::string_view queries,
                                std::string& typed_ahead) {
  WriteAll(out_fd, queries);
  std::string input;
  const std::int64_t deadline = MonotonicMs() + kAnswerWaitMs;
  for (std::int64_t left = kAnswerWaitMs; left > 0; left = deadline - MonotonicMs()) {
    const Input got = ReadInput(in_fd, static_cast<int>(left), input);
    if (got == Input::kTimedOut || got == Input::kEnded) break;
    if (vt::ReadTerminalAnswers(input).complete) break;
  }
  const vt::TerminalAnswers answers = vt::ReadTerminalAnswers(input);
  typed_ahead += answers.typed_ahead;
  return answers;
}

TerminalReply QueryTerminal(int out_fd, int in_fd, std::string& typed_ahead) {
  std::string queries(vt::kQueryCursorPosition);
  queries += vt::kQueryKeyboardFlags;
  queries += vt::kQueryDeviceAttributes;
  const vt::TerminalAnswers answers = AskTerminal(out_fd, in_fd, queries, typed_ahead);
  return {answers.cursor, answers.keyboard_flags.has_value()};
}

}  // namespace matice::posix
