#include "terminal_window.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cstdint>

#include "backend/vt/escape_sequences.h"
#include "clock.h"
#include "fd_io.h"

namespace matice::posix {
namespace {

constexpr WindowSize kFallbackSize{80, 25};

// How long after the start-up queries the cursor's answer is waited for,
// once the program's output needs it: long enough for any terminal that
// answers at all, even over ssh, short enough not to be noticed when none
// does. Every terminal answers the device attributes query last, so the
// wait ends as soon as that is in.
constexpr int kAnswerWaitMs = 200;

// How long after the last query its answers are still taken at the end: a
// slow link (ssh to a distant server) answers within half a second each
// way.
constexpr int kOwedAnswerWaitMs = 1000;

// When the first and the last query were sent, on the monotonic clock.
std::int64_t first_query_ms = -1;
std::int64_t last_query_ms = 0;

// Keys typed while the answer is awaited are read ahead up to this many
// bytes; the rest waits in the terminal, for the key stream.
constexpr std::size_t kMostReadAhead = std::size_t{64} * 1024;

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

void SendQueries(int out_fd, std::string_view before, vt::Questions questions,
                 vt::TerminalInput& input) {
  std::string bytes(before);
  bytes += vt::QueriesOf(questions);
  input.Expect(questions);
  WriteAllIfPossible(out_fd, bytes);
  last_query_ms = MonotonicMs();
  if (first_query_ms < 0) first_query_ms = last_query_ms;
}

// What came since the key stream last read is looked at first: a terminal
// that answered late has answered.
void TakeOwedAnswers(int in_fd, vt::TerminalInput& input) {
  input.Append(TakeWaitingInput(in_fd));
  const bool silent = !input.has_answered() && MonotonicMs() - first_query_ms >= kOwedAnswerWaitMs;
  if (silent) return;
  const std::int64_t deadline = last_query_ms + kOwedAnswerWaitMs;
  for (std::int64_t left = deadline - MonotonicMs(); left > 0; left = deadline - MonotonicMs()) {
    if (!input.owes_answers()) return;
    std::string arrived;
    const Input got = ReadInput(in_fd, static_cast<int>(left), arrived);
    input.Append(arrived);
    if (got != Input::kArrived) return;
  }
}

std::optional<Position> AwaitStartUpCursor(int in_fd, vt::TerminalInput& input) {
  input.Append(TakeWaitingInput(in_fd));
  const std::int64_t deadline = first_query_ms + kAnswerWaitMs;
  for (std::int64_t left = deadline - MonotonicMs(); left > 0; left = deadline - MonotonicMs()) {
    if (input.start_up_cursor() || !input.Expects(vt::Questions::kStartUp) ||
        input.size() > kMostReadAhead) {
      break;
    }
    std::string arrived;
    const Input got = ReadInput(in_fd, static_cast<int>(left), arrived);
    input.Append(arrived);
    if (got != Input::kArrived) break;
  }
  return input.start_up_cursor();
}

}  // namespace matice::posix
