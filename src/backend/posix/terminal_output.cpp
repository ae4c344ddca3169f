#include "terminal_output.h"

#include "backend/vt/escape_sequences.h"
#include "escape_modes.h"
#include "fd_io.h"

namespace matice::posix {
namespace {

// Without an answer, the cursor is taken to be at the start of the bottom
// row, where a shell leaves it on a full screen; the first flush places it
// there explicitly.
Position StartingCursor(std::optional<Position> cursor, WindowSize window) {
  return CursorInWindow(cursor.value_or(Position{1, window.height}), window);
}

std::optional<Position> KnownCursor(std::optional<Position> cursor, WindowSize window) {
  if (!cursor || CursorInWindow(*cursor, window) != *cursor) return std::nullopt;
  return cursor;
}

// A flush that draws is one synchronized update, open while it is written.
RegisteredMode& SynchronizedUpdate() {
  static RegisteredMode mode(vt::kEndSynchronizedOutput, vt::kBeginSynchronizedOutput);
  return mode;
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, WindowSize window, std::optional<Position> cursor,
                               vt::Glyphs glyphs)
    : fd_(fd),
      screen_(window.width, window.height, StartingCursor(cursor, window)),
      renderer_(window.width, window.height, KnownCursor(cursor, window), glyphs) {
  SynchronizedUpdate();
}

void TerminalOutput::Flush() {
  if (finished_) return;
  const std::string bytes = renderer_.Render(screen_);
  const bool synchronized = bytes.starts_with(vt::kBeginSynchronizedOutput);
  if (synchronized) SynchronizedUpdate().Opened(fd_);
  WriteAllIfPossible(fd_, bytes);
  if (synchronized) SynchronizedUpdate().Closed();
}

void TerminalOutput::ForgetScreen(int terminal_width, int terminal_height) {
  if (finished_) return;
  renderer_.ForgetScreen(terminal_width, terminal_height);
  Flush();
}

}  // namespace matice::posix
