#include "terminal_output.h"

#include <string_view>
#include <utility>

#include "backend/vt/escape_sequences.h"
#include "backend/vt/unplaced_output.h"
#include "escape_modes.h"
#include "fd_io.h"

namespace matice::posix {
namespace {

// Output kept while the start is not known is bounded: past this much the
// start is waited for, as for any output that needs it.
constexpr std::size_t kMostUnplaced = std::size_t{64} * 1024;

// Without an answer, the cursor is taken to be at the start of the bottom
// row, where a shell leaves it on a full screen.
Position StartingCursor(std::optional<Position> cursor, WindowSize window) {
  return CursorInWindow(cursor.value_or(Position{1, window.height}), window);
}

// A flush that draws is one synchronized update, open while it is written.
RegisteredMode& SynchronizedUpdate() {
  static RegisteredMode mode(vt::kEndSynchronizedOutput, vt::kBeginSynchronizedOutput);
  return mode;
}

}  // namespace

TerminalOutput::TerminalOutput(int fd, WindowSize window, StartCursor start, vt::Glyphs glyphs)
    : fd_(fd),
      window_(window),
      start_(std::move(start)),
      screen_(window.width, window.height),
      renderer_(window.width, window.height, std::nullopt, glyphs) {
  SynchronizedUpdate();
}

void TerminalOutput::Write(std::string_view bytes) {
  if (placed_) return screen_.Write(bytes);
  unplaced_ += bytes;
  if (unplaced_.size() > kMostUnplaced) Place(start_.await());
}

void TerminalOutput::Clear() {
  if (!placed_) {
    if (const std::optional<Position> cursor = start_.arrived()) {
      Place(cursor);
    } else {
      PlaceCleared();
    }
  }
  screen_.Clear();
}

void TerminalOutput::Flush() {
  if (finished_) return;
  if (!placed_) {
    if (const std::optional<Position> cursor = start_.arrived()) {
      Place(cursor);
    } else if (const std::string_view rest = std::string_view(unplaced_).substr(unplaced_sent_);
               vt::LandsFromAnyCell(rest)) {
      WriteAllIfPossible(fd_, rest);
      unplaced_sent_ = unplaced_.size();
      return;
    } else {
      Place(start_.await());
    }
  }
  const std::string bytes = renderer_.Render(screen_);
  const bool synchronized = bytes.starts_with(vt::kBeginSynchronizedOutput);
  if (synchronized) SynchronizedUpdate().Opened(fd_);
  WriteAllIfPossible(fd_, bytes);
  if (synchronized) SynchronizedUpdate().Closed();
}

void TerminalOutput::ForgetScreen(int terminal_width, int terminal_height) {
  if (finished_) return;
  if (!placed_) Place(start_.await());
  renderer_.ForgetScreen(terminal_width, terminal_height);
  Flush();
}

// The model is built again from the start, and the renderer learns what the
// bytes sent put on the terminal. A cursor beyond the window (the terminal
// is larger than the program takes) leaves what the terminal shows unknown;
// a terminal that never said is taken to have its cursor at the start the
// model takes, which is today's guess for it.
void TerminalOutput::Place(std::optional<Position> cursor) {
  const Position start = StartingCursor(cursor, window_);
  const std::string_view sent = std::string_view(unplaced_).substr(0, unplaced_sent_);
  screen_ = Screen(window_.width, window_.height, start);
  // The terminal scrolled by itself for the bytes sent; the rest's scrolls
  // are the renderer's to make.
  screen_.Write(sent);
  screen_.TakeScrolls();
  screen_.Write(std::string_view(unplaced_).substr(unplaced_sent_));
  const bool start_is_known = cursor ? *cursor == start : !sent.empty();
  if (start_is_known) renderer_.Adopt(vt::ShownAfter(window_.width, window_.height, start, sent));
  placed_ = true;
  std::string().swap(unplaced_);
}

// A clear blanks every cell wherever the output began; the renderer draws
// the whole window anew.
void TerminalOutput::PlaceCleared() {
  screen_ = Screen(window_.width, window_.height);
  renderer_.ForgetScreen(window_.width, window_.height);
  placed_ = true;
  std::string().swap(unplaced_);
}

}  // namespace matice::posix
