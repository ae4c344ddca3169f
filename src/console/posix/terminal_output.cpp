#include "terminal_output.h"

#include "fd_io.h"

namespace matice::posix {
namespace {

// Without an answer, the cursor is taken to be at the start of the bottom
// row, where a shell leaves it on a full screen; the first flush places it
// there explicitly.
Position StartingCursor(std::optional<Position> cursor, int height) {
  return cursor.value_or(Position{1, height});
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, int width, int height, std::optional<Position> cursor,
                               vt::Glyphs glyphs)
    : fd_(fd),
      screen_(width, height, StartingCursor(cursor, height)),
      renderer_(width, height, cursor, glyphs) {}

void TerminalOutput::Flush() {
  WriteAll(fd_, renderer_.Render(screen_));
}

}  // namespace matice::posix
