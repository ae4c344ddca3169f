#include "renderer.h"

#include <cassert>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "escape_sequences.h"

namespace matice::vt {
namespace {

constexpr Cell kBlank{' ', true};

}  // namespace

Renderer::Renderer(int width, int height, std::optional<Position> cursor, Glyphs glyphs)
    : width_(width),
      height_(height),
      glyphs_(glyphs),
      terminal_width_(width),
      terminal_height_(height),
      glyph_of_(GlyphTableOf(glyphs)) {
  terminal_.cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  terminal_.cursor.position = cursor;
  terminal_.row_costs.resize(static_cast<std::size_t>(height));
}

void Renderer::Adopt(ShownCells shown) {
  assert(shown.cells.size() == terminal_.cells.size());
  terminal_.cells = std::move(shown.cells);
  terminal_.cursor = shown.cursor;
}

void Renderer::ForgetScreen(int terminal_width, int terminal_height) {
  terminal_width_ = std::max(terminal_width, 1);
  terminal_height_ = std::max(terminal_height, 1);
  std::fill(terminal_.cells.begin(), terminal_.cells.end(), Cell{});
  ForgetCursor();
  top_ = 0;
}

std::string Renderer::Render(Screen& screen) {
  out_.Clear();
  terminal_.rows_changed = 0;
  const int scrolls = screen.TakeScrolls();
  FollowCursor(screen.cursor().row);
  // The terminal scrolls with the model where its top row is the window's;
  // otherwise (a shorter terminal showing other rows) the rows shown are
  // simply drawn again.
  if (terminal_height_ >= height_) ApplyScrolls(scrolls);
  // Scrolls and erases over several rows only pay where several rows changed.
  if (FillsTheTerminal() && ChangedRows(screen) > 1) {
    DrawByTheCheapestPlan(screen);
  } else {
    DrawRows(screen);
  }
  return Wrap();
}

std::string Renderer::Wrap() const {
  const std::string& body = out_.bytes();
  const bool could_tear = terminal_.rows_changed > 1 && body.size() > kLargestWholeRead;
  if (!could_tear) return body;
  return std::string(kBeginSynchronizedOutput) + body + std::string(kEndSynchronizedOutput);
}

void Renderer::DrawRows(const Screen& screen) {
  for (int row = top_; row < top_ + RowsShown(); ++row) DrawRow(screen, row);
  MoveTo(ShownCursor(screen.cursor()));
}

// Whether to scroll rows into place first, and whether to erase to the end
// of the screen, is decided by the estimates of MeasureRows; each choice is
// then tried from the same start, its bytes counted but not made, and only
// the shortest is drawn, so a wrong estimate costs neither bytes nor much
// time.
void Renderer::DrawByTheCheapestPlan(const Screen& screen) {
  MeasureRows(screen);
  shift_ = ChooseShift(screen);
  before_plans_ = terminal_;
  std::optional<int> best;
  std::size_t best_bytes = 0;
  for (int plan = 0; plan < kPlanCount; ++plan) {
    if (only_plan_ && plan != *only_plan_) continue;
    out_.StartCounting();
    const bool applies = DrawPlan(screen, plan);
    if (applies && (!best || out_.size() < best_bytes)) {
      best = plan;
      best_bytes = out_.size();
    }
    terminal_ = before_plans_;
  }
  out_.StopCounting();
  if (!best) return DrawRows(screen);
  // Drawn from the same start as it was tried, it applies again, and what
  // was counted is what is sent.
  DrawPlan(screen, *best);
  assert(out_.size() == best_bytes);
}

// Plans 0 to 2 draw the rows where they are, 3 to 5 scroll rows into place
// first; each of the three then mends the rows, erases from a row's start
// to the end of the screen, or erases a blank tail. False when the plan
// does not apply to this screen.
bool Renderer::DrawPlan(const Screen& screen, int plan) {
  const bool shift = plan >= 3;
  const int erase = plan % 3;
  if (shift) {
    if (!shift_) return false;
    Shift(shift_->first_row, shift_->rows, false);
    MeasureRedraws(screen);
  }
  if (erase == 1 && !EraseFromRowStart()) return false;
  if (erase == 2 && !EraseBlankTail(screen)) return false;
  DrawRows(screen);
  return true;
}

// A terminal shorter than the window shows the window's rows around the
// cursor; when the cursor leaves them, the rows shown move with it and are
// drawn anew.
void Renderer::FollowCursor(int row) {
  const int rows = RowsShown();
  if (top_ != 0 && row >= top_ && row < top_ + rows) return;
  const int top = std::clamp(row - rows + 1, 1, height_ - rows + 1);
  // The cursor left the rows shown, so other rows are shown now, unless
  // they are still to be chosen.
  if (top_ != 0) {
    std::fill(terminal_.cells.begin(), terminal_.cells.end(), Cell{});
    ForgetCursor();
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

// The model's own scrolls are the terminal's too; the shadow moves with it
// instead of being drawn again. They are line feeds on the bottom row where
// that is the window's, so that the rows scrolled away go into the
// terminal's history, as written text does.
void Renderer::ApplyScrolls(int scrolls) {
  if (scrolls > 0) Shift(1, std::min(scrolls, height_), terminal_height_ == height_);
}

int Renderer::ChangedRows(const Screen& screen) const {
  int changed = 0;
  for (int row = 1; row <= height_; ++row) changed += !RowShows(screen, row, row);
  return changed;
}

void Renderer::MeasureRows(const Screen& screen) {
  for (int row = 1; row <= height_; ++row) {
    RowCost& cost = terminal_.row_costs[row - 1];
    cost = MeasureFresh(&screen.at(1, row), width_);
    cost.redraw = MeasureRedraw(&screen.at(1, row), shown_row(row), width_, cost.last);
  }
}

void Renderer::MeasureRedraws(const Screen& screen) {
  for (int row = 1; row <= height_; ++row) {
    RowCost& cost = terminal_.row_costs[row - 1];
    cost.redraw = MeasureRedraw(&screen.at(1, row), shown_row(row), width_, cost.last);
  }
}

// The model's rows lie in a ring and the shadow's in one block: the scroll
// is chosen over a pointer to each row.
std::optional<ShiftChoice> Renderer::ChooseShift(const Screen& screen) {
  wanted_rows_.resize(static_cast<std::size_t>(height_));
  shown_rows_.resize(static_cast<std::size_t>(height_));
  for (int row = 1; row <= height_; ++row) {
    wanted_rows_[row - 1] = &screen.at(1, row);
    shown_rows_[row - 1] = shown_row(row);
  }
  return vt::ChooseShift({width_, wanted_rows_, shown_rows_, terminal_.row_costs});
}

// Scrolls the terminal's rows from `first_row` to the bottom up by `shift`
// rows (down for a negative one), blank rows coming in. From the top row,
// line feeds on the bottom row or reverse indexes on the top row may be
// cheaper than deleting or inserting lines; `by_feeds` takes them wherever
// they can be used.
void Renderer::Shift(int first_row, int shift, bool by_feeds) {
  const int rows = std::abs(shift);
  const Counted by_lines = shift > 0 ? Counted::kDeleteLines : Counted::kInsertLines;
  const int by_lines_length = MoveLength({1, first_row}) + LengthOf(by_lines, rows);
  const std::optional<Position>& cursor = terminal_.cursor.position;
  const Position edge{cursor ? cursor->column : 1, shift > 0 ? height_ : 1};
  const std::string_view feed = shift > 0 ? kLineFeed : kReverseIndex;
  const int feeds_length = rows * static_cast<int>(feed.size());
  // Line feeds scroll only on the terminal's bottom row.
  const bool can_feed = first_row == 1 && (shift < 0 || terminal_height_ == height_);
  if (can_feed && (by_feeds || MoveLength(edge) + feeds_length < by_lines_length)) {
    MoveTo(edge);
    out_.AddRepeated(feed, rows);
  } else {
    MoveTo({1, first_row});
    out_.Add(by_lines, rows);
  }
  Cell* first = shown_row(first_row);
  Cell* end = terminal_.cells.data() + terminal_.cells.size();
  const std::ptrdiff_t cells = static_cast<std::ptrdiff_t>(rows) * width_;
  if (shift > 0) {
    // Below the window a taller terminal shows rows of its own, which now
    // come up into the window.
    std::move(first + cells, end, first);
    std::fill(end - cells, end, terminal_height_ == height_ ? kBlank : Cell{});
  } else {
    std::move_backward(first, end - cells, end);
    std::fill(first, first + cells, kBlank);
  }
  terminal_.rows_changed += 2;
}

// Erasing from the start of a row to the end of the screen and drawing the
// rows below it afresh can beat mending them: after a clear over a screen
// whose cells are not known, say. Only rows the program has written whole
// may be erased.
bool Renderer::EraseFromRowStart() {
  int best_gain = 0;
  int best_first = 0;
  int redraw = 0;
  int fresh = 0;
  for (int first = height_; first >= 1 && terminal_.row_costs[first - 1].all_written; --first) {
    redraw += terminal_.row_costs[first - 1].redraw;
    fresh += terminal_.row_costs[first - 1].fresh;
    const int gain = redraw - (fresh + kJumpCost + kEraseCost);
    if (gain > best_gain) {
      best_gain = gain;
      best_first = first;
    }
  }
  if (best_first == 0) return false;
  MoveTo({1, best_first});
  out_.Add(kEraseToEndOfScreen);
  std::fill(shown_row(best_first), terminal_.cells.data() + terminal_.cells.size(), kBlank);
  terminal_.rows_changed += 2;
  return true;
}

// When the screen ends in blanks (after a clear, say) and several rows of
// the terminal differ there, one erase to the end of the screen does them.
bool Renderer::EraseBlankTail(const Screen& screen) {
  std::size_t tail = terminal_.cells.size();
  while (tail > 0) {
    const int column = static_cast<int>((tail - 1) % width_) + 1;
    const int row = static_cast<int>((tail - 1) / width_) + 1;
    if (screen.at(column, row) != kBlank) break;
    --tail;
  }
  const int tail_column = static_cast<int>(tail % width_) + 1;
  const int tail_row = static_cast<int>(tail / width_) + 1;
  int rows_to_erase = 0;
  for (int row = tail_row; row <= height_; ++row) {
    const Cell* begin = shown_row(row) + (row == tail_row ? tail_column - 1 : 0);
    const Cell* end = shown_row(row) + width_;
    if (std::any_of(begin, end, [](const Cell& cell) { return cell != kBlank; })) ++rows_to_erase;
  }
  if (rows_to_erase < 2) return false;
  MoveTo({tail_column, tail_row});
  out_.Add(kEraseToEndOfScreen);
  std::fill(terminal_.cells.begin() + static_cast<std::ptrdiff_t>(tail), terminal_.cells.end(),
            kBlank);
  terminal_.rows_changed += 2;
  return true;
}

// An erase reaches the terminal's right edge, so it may only be used where
// that is the window's. It is taken for a blank tail when drawing its
// blanks costs more, a byte each up to the last cell that differs; the
// bottom-right cell is always erased, as printing there could scroll. The
// cells that differ are drawn run by run, each after one cursor move.
void Renderer::DrawRow(const Screen& screen, int row) {
  if (RowShows(screen, row, row)) return;
  const std::size_t before = out_.size();
  const int columns = ColumnsShown();
  const Cell* cells = &screen.at(1, row);
  const Cell* shown_cells = shown_row(row);
  // A cell the program never wrote keeps what the terminal showed before,
  // unless the program's own text went there while its place was not known
  // (Adopt): that can only be blanked.
  auto differs = [&](int column) {
    const Cell& cell = cells[column - 1];
    const Cell& shown_cell = shown_cells[column - 1];
    return cell.written ? cell != shown_cell : shown_cell.written && shown_cell.byte != cell.byte;
  };
  int last_differing = columns;
  while (last_differing > 0 && !differs(last_differing)) --last_differing;
  int last_content = columns;  // past it the row is blank
  while (last_content > 0 && cells[last_content - 1] == kBlank) --last_content;
  // The first cell that differs in the blank tail is where an erase pays,
  // if anywhere: past it, fewer cells are left to differ.
  int erase_from = last_differing + 1;
  if (terminal_width_ <= width_) {
    int column = last_content + 1;
    while (column <= last_differing && !differs(column)) ++column;
    if (column <= last_differing &&
        (last_differing - column + 1 > kEraseCost || IsTerminalBottomRight(last_differing, row)))
      erase_from = column;
  }
  // Printing into the bottom-right cell could scroll the terminal.
  const int printed_up_to =
      std::min(erase_from - 1, IsTerminalBottomRight(columns, row) ? columns - 1 : columns);
  for (int column = 1; column <= printed_up_to; ++column) {
    if (!differs(column)) continue;
    int end = column + 1;
    while (end <= printed_up_to && differs(end)) ++end;
    DrawRun(screen, column, end, row);
    column = end;
  }
  if (erase_from <= last_differing) EraseLine(erase_from, row);
  terminal_.rows_changed += out_.size() > before;
}

void Renderer::EraseLine(int column, int row) {
  MoveTo({column, row});
  out_.Add(kEraseToEndOfLine);
  for (int c = column; c <= ColumnsShown(); ++c) shown(c, row) = kBlank;
}

// The cells from `column` up to `end` (not included), all of which differ.
// After the last column a terminal defers its wrap, so the cursor's place
// is unsure until it is moved; only a carriage return, which takes it back
// to the row's start, or an absolute move follows. The bottom-right cell
// never gets a glyph here: the model scrolls as soon as it is written, so
// it only ever holds a blank, and a blank there is always erased (DrawRow),
// which cannot scroll the terminal.
void Renderer::DrawRun(const Screen& screen, int column, int end, int row) {
  MoveTo({column, row});
  const Cell* cells = &screen.at(column, row);
  const std::size_t count = static_cast<std::size_t>(end - column);
  out_.AddGlyphs(cells, count, glyph_of_);
  std::copy(cells, cells + count, &shown(column, row));
  if (end - 1 == ColumnsShown()) {
    terminal_.cursor = {std::nullopt, row};
  } else {
    terminal_.cursor = {Position{end, row}, std::nullopt};
  }
}

void Renderer::MoveTo(Position target) {
  if (terminal_.cursor.position != target) {
    const MoveGround ground = GroundOf(target.row);
    const Move move = CheapestMove(terminal_.cursor, target, ground);
    out_.AddKnown(static_cast<std::size_t>(move.length), [&](std::string& bytes) {
      AppendMove(move, terminal_.cursor, target, ground, bytes);
    });
  }
  terminal_.cursor = {target, std::nullopt};
}

int Renderer::MoveLength(Position target) const {
  return CheapestMove(terminal_.cursor, target, GroundOf(target.row)).length;
}

Cell* Renderer::shown_row(int row) {
  return terminal_.cells.data() +
         static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_);
}

const Cell* Renderer::shown_row(int row) const {
  return terminal_.cells.data() +
         static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_);
}

}  // namespace matice::vt
