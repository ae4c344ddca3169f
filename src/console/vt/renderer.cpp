#include "renderer.h"

#include <algorithm>

#include "escape_sequences.h"

namespace matice::vt {
namespace {

constexpr Cell kBlank{' ', true};

// Erasing from the cursor costs its three bytes (escape_sequences.h); when
// drawing a blank tail would cost more, erasing wins.
constexpr std::size_t kEraseCost = kEraseToEndOfLine.size();

// Beyond this many, backspaces cost more than a relative move.
constexpr int kMostBackspaces = 3;

std::size_t Index(int width, int column, int row) {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(column - 1);
}

void KeepShortest(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

Renderer::Renderer(int width, int height, std::optional<Position> cursor, Glyphs glyphs)
    : width_(width),
      height_(height),
      glyphs_(glyphs),
      shown_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      cursor_(cursor),
      terminal_width_(width),
      terminal_height_(height) {}

void Renderer::Forget(int terminal_width, int terminal_height) {
  terminal_width_ = std::max(terminal_width, 1);
  terminal_height_ = std::max(terminal_height, 1);
  std::fill(shown_.begin(), shown_.end(), Cell{});
  cursor_.reset();
  top_ = 0;
}

std::string Renderer::Render(Screen& screen) {
  body_.clear();
  const int scrolls = screen.TakeScrolls();
  FollowCursor(screen.cursor().row);
  // Line feeds scroll the window only where its bottom row is the
  // terminal's; otherwise the rows are simply drawn again.
  if (terminal_height_ == height_) ApplyScrolls(scrolls);
  if (terminal_width_ == width_ && terminal_height_ == height_) EraseBlankTail(screen);
  for (int row = top_; row < top_ + RowsShown(); ++row) DrawRow(screen, row);
  const std::string cursor_move = MoveTo(ShownCursor(screen.cursor()));
  if (body_.empty()) return cursor_move;
  return Wrap(body_, cursor_move);
}

// A terminal shorter than the window shows the window's rows around the
// cursor; when the cursor leaves them, the rows shown move with it and are
// drawn anew.
void Renderer::FollowCursor(int row) {
  const int rows = RowsShown();
  if (top_ != 0 && row >= top_ && row < top_ + rows) return;
  const int top = std::clamp(row - rows + 1, 1, height_ - rows + 1);
  if (top_ != 0 && top != top_) {
    std::fill(shown_.begin(), shown_.end(), Cell{});
    cursor_.reset();
  }
  top_ = top;
}

// In a terminal narrower than the window the cursor stops at its last column.
Position Renderer::ShownCursor(Position cursor) const {
  return {std::min(cursor.column, ColumnsShown()), cursor.row};
}

// A glyph printed into the terminal's bottom-right cell could scroll a
// terminal that wraps at once.
bool Renderer::IsTerminalBottomRight(int column, int row) const {
  return terminal_width_ <= width_ && terminal_height_ <= height_ && column == terminal_width_ &&
         row == top_ + terminal_height_ - 1;
}

// A flush that draws is shown whole; one that only moves the cursor cannot
// tear and is sent bare. No rendition is ever sent: every cell drawn,
// scrolled in or erased takes the one in force when the program started.
std::string Renderer::Wrap(const std::string& body, const std::string& cursor_move) {
  std::string bytes(kBeginSynchronizedOutput);
  bytes += body;
  bytes += cursor_move;
  bytes += kEndSynchronizedOutput;
  return bytes;
}

// Line feeds on the bottom row scroll the terminal as the model scrolled;
// the shadow moves with it instead of being drawn again.
void Renderer::ApplyScrolls(int scrolls) {
  if (scrolls <= 0) return;
  scrolls = std::min(scrolls, height_);
  body_ += MoveTo({1, height_});
  for (int i = 0; i < scrolls; ++i) body_ += kScrollAtBottom;
  const auto first_kept = shown_.begin() + static_cast<std::ptrdiff_t>(scrolls) * width_;
  std::move(first_kept, shown_.end(), shown_.begin());
  std::fill(shown_.end() - static_cast<std::ptrdiff_t>(scrolls) * width_, shown_.end(), kBlank);
  // From the first column a line feed stays there, whether or not the
  // terminal's output processing adds a carriage return.
  cursor_ = Position{1, height_};
}

// When the screen ends in blanks (after a clear, say) and several rows of
// the terminal differ there, one erase to the end of the screen does them.
void Renderer::EraseBlankTail(const Screen& screen) {
  std::size_t tail = shown_.size();
  while (tail > 0) {
    const int column = static_cast<int>((tail - 1) % width_) + 1;
    const int row = static_cast<int>((tail - 1) / width_) + 1;
    if (screen.at(column, row) != kBlank) break;
    --tail;
  }
  int rows_to_erase = 0;
  for (int row = static_cast<int>(tail / width_) + 1; row <= height_; ++row) {
    const auto begin =
        shown_.begin() + static_cast<std::ptrdiff_t>(std::max(tail, Index(width_, 1, row)));
    const auto end = shown_.begin() + static_cast<std::ptrdiff_t>(Index(width_, 1, row) + width_);
    if (std::any_of(begin, end, [](const Cell& cell) { return cell != kBlank; })) ++rows_to_erase;
  }
  if (rows_to_erase < 2) return;
  body_ += MoveTo({static_cast<int>(tail % width_) + 1, static_cast<int>(tail / width_) + 1});
  body_ += kEraseToEndOfScreen;
  std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(tail), shown_.end(), kBlank);
}

// An erase reaches the terminal's right edge, so it may only be used where
// that is the window's.
void Renderer::DrawRow(const Screen& screen, int row) {
  const bool can_erase = terminal_width_ <= width_;
  for (int column = 1; column <= ColumnsShown(); ++column) {
    if (!NeedsDrawing(screen, column, row)) continue;
    if (can_erase && IsBlankFrom(screen, column, row) && EraseLineIsCheaper(screen, column, row)) {
      EraseLine(column, row);
      return;
    }
    if (IsTerminalBottomRight(column, row)) return;
    body_ += MoveTo({column, row});
    DrawCell(screen, column, row);
  }
}

// Drawing the blanks costs a byte each up to the last cell that differs;
// the bottom-right cell is always erased, as printing there could scroll.
bool Renderer::EraseLineIsCheaper(const Screen& screen, int column, int row) const {
  int last = column;
  for (int c = column; c <= ColumnsShown(); ++c) {
    if (NeedsDrawing(screen, c, row)) last = c;
  }
  const bool reaches_bottom_right = IsTerminalBottomRight(last, row);
  return static_cast<std::size_t>(last - column + 1) > kEraseCost || reaches_bottom_right;
}

void Renderer::EraseLine(int column, int row) {
  body_ += MoveTo({column, row});
  body_ += kEraseToEndOfLine;
  for (int c = column; c <= ColumnsShown(); ++c) shown(c, row) = kBlank;
}

// After the last column a terminal defers its wrap, so the cursor's place
// is unknown until the next explicit move. The bottom-right cell never gets
// a glyph here: the model scrolls as soon as it is written, so it only ever
// holds a blank, and a blank there is always erased (EraseLineIsCheaper),
// which cannot scroll the terminal.
void Renderer::DrawCell(const Screen& screen, int column, int row) {
  const Cell& cell = screen.at(column, row);
  body_ += GlyphOf(cell.byte, glyphs_);
  shown(column, row) = cell;
  if (column == ColumnsShown()) {
    cursor_.reset();
  } else {
    cursor_ = Position{column + 1, row};
  }
}

// The shortest way from where the terminal's cursor is to `target`.
std::string Renderer::MoveTo(Position target) {
  if (cursor_ == target) return {};
  std::string best = CursorTo(target.column, target.row - top_ + 1);
  if (cursor_ && cursor_->row == target.row) {
    const int distance = target.column - cursor_->column;
    if (target.column == 1) KeepShortest(best, std::string(kCarriageReturn));
    if (distance < 0) {
      if (-distance <= kMostBackspaces) KeepShortest(best, std::string(-distance, '\b'));
      KeepShortest(best, CursorLeft(-distance));
    } else {
      KeepShortest(best, CursorRight(distance));
      if (auto gap = ReprintGap(cursor_->column, target.column, target.row)) {
        KeepShortest(best, std::move(*gap));
      }
    }
  }
  const bool next_row_start = cursor_ && cursor_->row + 1 == target.row && target.column == 1;
  if (next_row_start) KeepShortest(best, std::string(kNextRow));  // target.row <= height_
  cursor_ = target;
  return best;
}

// Printing again what the terminal shows between two cells of a row moves
// the cursor over them; only possible where it is known what it shows.
std::optional<std::string> Renderer::ReprintGap(int from_column, int to_column, int row) const {
  std::string glyphs;
  for (int column = from_column; column < to_column; ++column) {
    const Cell& cell = shown(column, row);
    if (!cell.drawn) return std::nullopt;
    glyphs += GlyphOf(cell.byte, glyphs_);
  }
  return glyphs;
}

bool Renderer::NeedsDrawing(const Screen& screen, int column, int row) const {
  const Cell& cell = screen.at(column, row);
  return cell.drawn && cell != shown(column, row);
}

bool Renderer::IsBlankFrom(const Screen& screen, int column, int row) const {
  for (int c = column; c <= ColumnsShown(); ++c) {
    if (screen.at(c, row) != kBlank) return false;
  }
  return true;
}

Cell& Renderer::shown(int column, int row) {
  return shown_[Index(width_, column, row)];
}

const Cell& Renderer::shown(int column, int row) const {
  return shown_[Index(width_, column, row)];
}

}  // namespace matice::vt
