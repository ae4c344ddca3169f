#include "renderer.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "escape_sequences.h"

namespace matice::vt {
namespace {

constexpr Cell kBlank{' ', true};

// Erasing from the cursor costs its three bytes; when drawing a blank tail
// would cost more, erasing wins.
constexpr int kEraseCost = static_cast<int>(kEraseToEndOfLine.size());

// What the estimates count for a cursor move: to the start of a row, and
// over cells that stay. They only decide between ways of drawing; the moves
// themselves are always the cheapest (MoveTo).
constexpr int kRowMoveCost = 2;
constexpr int kJumpCost = 4;

// A row is worth finding elsewhere on the terminal when drawing it costs
// at least this.
constexpr int kWorthMatching = 8;

constexpr int kReverseIndexLength = static_cast<int>(kReverseIndex.size());

// Each way's bytes counted; a later way is taken only when it is shorter.
template <typename Kind>
void KeepShortest(int& best_length, Kind& best_kind, int length, Kind kind) {
  if (length < best_length) {
    best_length = length;
    best_kind = kind;
  }
}

void AppendRepeated(std::string& out, std::string_view bytes, int times) {
  for (int i = 0; i < times; ++i) out += bytes;
}

// Rows that hash alike are compared in full, so the hash need only be quick:
// four cells at a time.
std::uint64_t HashOf(const Cell* cells, int count) {
  static_assert(sizeof(Cell) == 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(Cell);
  std::uint64_t hash = 14695981039346656037u;
  std::size_t done = 0;
  for (; done + 8 <= size; done += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + done, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  for (; done < size; ++done) hash = (hash ^ bytes[done]) * 1099511628211u;
  return hash;
}

}  // namespace

Renderer::Renderer(int width, int height, std::optional<Position> cursor, Glyphs glyphs)
    : width_(width),
      height_(height),
      glyphs_(glyphs),
      terminal_width_(width),
      terminal_height_(height) {
  drawn_.shown.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  drawn_.cursor = cursor;
  drawn_.row_costs.resize(static_cast<std::size_t>(height));
  for (int byte = 0; byte < 256; ++byte) {
    glyph_of_[byte] = GlyphOf(static_cast<std::uint8_t>(byte), glyphs);
  }
}

void Renderer::Forget(int terminal_width, int terminal_height) {
  terminal_width_ = std::max(terminal_width, 1);
  terminal_height_ = std::max(terminal_height, 1);
  std::fill(drawn_.shown.begin(), drawn_.shown.end(), Cell{});
  ForgetCursor();
  top_ = 0;
}

std::string Renderer::Render(Screen& screen) {
  drawn_.body.clear();
  drawn_.rows_changed = 0;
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
  const bool could_tear = drawn_.rows_changed > 1 && drawn_.body.size() > kLargestWholeRead;
  if (!could_tear) return drawn_.body;
  return std::string(kBeginSynchronizedOutput) + drawn_.body + std::string(kEndSynchronizedOutput);
}

void Renderer::DrawRows(const Screen& screen) {
  for (int row = top_; row < top_ + RowsShown(); ++row) DrawRow(screen, row);
  MoveTo(ShownCursor(screen.cursor()));
}

// Whether to scroll rows into place first, and whether to erase to the end
// of the screen, is decided by the estimates of MeasureRow; each choice is
// then tried from the same start, its bytes counted but not made, and only
// the shortest is drawn, so a wrong estimate costs neither bytes nor much
// time.
void Renderer::DrawByTheCheapestPlan(const Screen& screen) {
  MeasureRows(screen);
  shift_ = ChooseShift(screen);
  before_plans_ = drawn_;
  std::optional<int> best;
  std::size_t best_bytes = 0;
  trying_ = true;
  for (int plan = 0; plan < kPlanCount; ++plan) {
    if (only_plan_ && plan != *only_plan_) continue;
    tried_bytes_ = drawn_.body.size();
    const bool applies = DrawPlan(screen, plan);
    if (applies && (!best || tried_bytes_ < best_bytes)) {
      best = plan;
      best_bytes = tried_bytes_;
    }
    drawn_ = before_plans_;
  }
  trying_ = false;
  if (!best) return DrawRows(screen);
  // Drawn from the same start as it was tried, it applies again, and what
  // was counted is what is sent.
  DrawPlan(screen, *best);
  assert(drawn_.body.size() == best_bytes);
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
    std::fill(drawn_.shown.begin(), drawn_.shown.end(), Cell{});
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
    RowCost& cost = drawn_.row_costs[row - 1];
    cost = MeasureFresh(screen, row);
    cost.redraw = MeasureRedraw(screen, row, cost.last);
  }
}

void Renderer::MeasureRedraws(const Screen& screen) {
  for (int row = 1; row <= height_; ++row) {
    RowCost& cost = drawn_.row_costs[row - 1];
    cost.redraw = MeasureRedraw(screen, row, cost.last);
  }
}

// Estimates: each differing cell a byte, each run of them a jump, a tail of
// blanks an erase; over blanks, the glyphs with short gaps printed and long
// ones jumped.
Renderer::RowCost Renderer::MeasureFresh(const Screen& screen, int row) const {
  RowCost cost;
  const Cell* cells = &screen.at(1, row);
  int gap = 0;
  int fresh = 0;  // up to the last glyph so far
  for (int column = 1; column <= width_; ++column) {
    const Cell& cell = cells[column - 1];
    cost.all_drawn = cost.all_drawn && cell.drawn;
    const bool blank = cell == kBlank;
    fresh += blank ? 0 : std::min(gap, kJumpCost) + 1;
    cost.last = blank ? cost.last : column;
    gap = blank ? gap + 1 : 0;
  }
  cost.fresh = fresh + (cost.last > 0 ? kRowMoveCost : 0);
  return cost;
}

// `last`: the row's last cell that is not a drawn blank.
int Renderer::MeasureRedraw(const Screen& screen, int row, int last) const {
  if (RowShows(screen, row, row)) return 0;
  const Cell* cells = &screen.at(1, row);
  const Cell* shown_cells = shown_row(row);
  auto differs = [&](int column) {
    const Cell& cell = cells[column - 1];
    return cell.drawn && cell != shown_cells[column - 1];
  };
  int redraw = 0;
  bool in_run = false;
  for (int column = 1; column <= last; ++column) {
    const bool differing = differs(column);
    redraw += differing + (differing && !in_run) * kJumpCost;
    in_run = differing;
  }
  int tail = 0;
  for (int column = last + 1; column <= width_; ++column) tail += differs(column);
  if (tail > 0) redraw += std::min(tail, kEraseCost) + kJumpCost;
  return redraw;
}

// When the model shows rows the terminal already shows elsewhere (the menu
// drawn again after a matrix was typed in and scrolled it away), moving
// them there with one scroll saves drawing them. The scroll chosen is the
// one that saves the most by the estimates; every plan that scrolls uses it.
std::optional<Renderer::ShiftChoice> Renderer::ChooseShift(const Screen& screen) const {
  const std::size_t rows = static_cast<std::size_t>(height_);
  std::vector<int> redraws(rows + 2, 0);  // suffix sums from each row down
  std::vector<int> freshes(rows + 2, 0);
  for (int row = height_; row >= 1; --row) {
    redraws[row] = redraws[row + 1] + drawn_.row_costs[row - 1].redraw;
    freshes[row] = freshes[row + 1] + drawn_.row_costs[row - 1].fresh;
  }
  if (redraws[1] < 2 * kWorthMatching) return std::nullopt;
  int best_gain = 0;
  ShiftChoice best;
  std::vector<int> moved_in(rows + 2, 0);  // suffix sums of the rows moved in
  for (const int shift : ShiftCandidates(screen)) {
    for (int row = height_; row >= 1; --row) {
      const int source = row + shift;
      const bool comes_in = source >= 1 && source <= height_;
      const bool right = comes_in && RowShows(screen, row, source);
      moved_in[row] = moved_in[row + 1] +
                      (right ? 0 : drawn_.row_costs[row - 1].fresh + (comes_in ? kEraseCost : 0));
    }
    for (int first = height_ - std::abs(shift); first >= 1; --first) {
      // Rows never drawn stay put. There are such rows only before the first
      // clear, and no scroll over them has been found to pay then.
      if (!drawn_.row_costs[first - 1].all_drawn) break;
      const int gain = redraws[first] - ShiftCost(first, shift, freshes, moved_in);
      if (gain > best_gain) {
        best_gain = gain;
        best = {first, shift};
      }
    }
  }
  if (best_gain == 0) return std::nullopt;
  return best;
}

// The distances between rows of the model and the same rows on the terminal.
std::vector<int> Renderer::ShiftCandidates(const Screen& screen) const {
  std::vector<std::uint64_t> shown_hashes(static_cast<std::size_t>(height_));
  for (int row = 1; row <= height_; ++row) shown_hashes[row - 1] = HashOf(shown_row(row), width_);
  std::vector<int> shifts;
  for (int row = 1; row <= height_; ++row) {
    const RowCost& cost = drawn_.row_costs[row - 1];
    if (cost.redraw == 0 || cost.fresh < kWorthMatching || !cost.all_drawn) continue;
    const std::uint64_t hash = HashOf(&screen.at(1, row), width_);
    for (int source = 1; source <= height_; ++source) {
      const int shift = source - row;
      // Rows that hash alike are compared in full; no test can make two that differ.
      if (shift == 0 || shown_hashes[source - 1] != hash || !RowShows(screen, row, source))
        continue;
      if (std::find(shifts.begin(), shifts.end(), shift) == shifts.end()) shifts.push_back(shift);
    }
  }
  return shifts;
}

// The bytes expected with the rows from `first_row` down shifted up by
// `shift` (down for a negative one): the scroll, and drawing the rows that
// did not come out right. A row comes in from a row at or below
// `first_row`; the rows a downward shift leaves blank are drawn afresh.
// `freshes` and `moved_in`: the suffix sums of drawing each row afresh, and
// of drawing it where it came in from `shift` rows away, from any row.
int Renderer::ShiftCost(int first_row, int shift, const std::vector<int>& freshes,
                        const std::vector<int>& moved_in) const {
  const int first_moved_in = std::min(first_row + std::max(-shift, 0), height_ + 1);
  return kJumpCost + kEraseCost + freshes[first_row] - freshes[first_moved_in] +
         moved_in[first_moved_in];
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
  const Position edge{drawn_.cursor ? drawn_.cursor->column : 1, shift > 0 ? height_ : 1};
  const std::string_view feed = shift > 0 ? kLineFeed : kReverseIndex;
  const int feeds_length = rows * static_cast<int>(feed.size());
  // Line feeds scroll only on the terminal's bottom row.
  const bool can_feed = first_row == 1 && (shift < 0 || terminal_height_ == height_);
  if (can_feed && (by_feeds || MoveLength(edge) + feeds_length < by_lines_length)) {
    MoveTo(edge);
    if (trying_) {
      tried_bytes_ += static_cast<std::size_t>(feeds_length);
    } else {
      AppendRepeated(drawn_.body, feed, rows);
    }
  } else {
    MoveTo({1, first_row});
    if (trying_) {
      tried_bytes_ += static_cast<std::size_t>(LengthOf(by_lines, rows));
    } else {
      Append(drawn_.body, by_lines, rows);
    }
  }
  Cell* first = shown_row(first_row);
  Cell* end = drawn_.shown.data() + drawn_.shown.size();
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
  drawn_.rows_changed += 2;
}

// Erasing from the start of a row to the end of the screen and drawing the
// rows below it afresh can beat mending them: after a clear over a screen
// whose cells are not known, say. Only rows the program has drawn whole
// may be erased.
bool Renderer::EraseFromRowStart() {
  int best_gain = 0;
  int best_first = 0;
  int redraw = 0;
  int fresh = 0;
  for (int first = height_; first >= 1 && drawn_.row_costs[first - 1].all_drawn; --first) {
    redraw += drawn_.row_costs[first - 1].redraw;
    fresh += drawn_.row_costs[first - 1].fresh;
    const int gain = redraw - (fresh + kJumpCost + kEraseCost);
    if (gain > best_gain) {
      best_gain = gain;
      best_first = first;
    }
  }
  if (best_first == 0) return false;
  MoveTo({1, best_first});
  Emit(kEraseToEndOfScreen);
  std::fill(shown_row(best_first), drawn_.shown.data() + drawn_.shown.size(), kBlank);
  drawn_.rows_changed += 2;
  return true;
}

// When the screen ends in blanks (after a clear, say) and several rows of
// the terminal differ there, one erase to the end of the screen does them.
bool Renderer::EraseBlankTail(const Screen& screen) {
  std::size_t tail = drawn_.shown.size();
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
  Emit(kEraseToEndOfScreen);
  std::fill(drawn_.shown.begin() + static_cast<std::ptrdiff_t>(tail), drawn_.shown.end(), kBlank);
  drawn_.rows_changed += 2;
  return true;
}

// An erase reaches the terminal's right edge, so it may only be used where
// that is the window's. It is taken for a blank tail when drawing its
// blanks costs more, a byte each up to the last cell that differs; the
// bottom-right cell is always erased, as printing there could scroll. The
// cells that differ are drawn run by run, each after one cursor move.
void Renderer::DrawRow(const Screen& screen, int row) {
  if (RowShows(screen, row, row)) return;
  const std::size_t before = Emitted();
  const int columns = ColumnsShown();
  const Cell* cells = &screen.at(1, row);
  const Cell* shown_cells = shown_row(row);
  auto differs = [&](int column) {
    const Cell& cell = cells[column - 1];
    return cell.drawn && cell != shown_cells[column - 1];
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
  const int drawn_up_to =
      std::min(erase_from - 1, IsTerminalBottomRight(columns, row) ? columns - 1 : columns);
  for (int column = 1; column <= drawn_up_to; ++column) {
    if (!differs(column)) continue;
    int end = column + 1;
    while (end <= drawn_up_to && differs(end)) ++end;
    DrawRun(screen, column, end, row);
    column = end;
  }
  if (erase_from <= last_differing) EraseLine(erase_from, row);
  drawn_.rows_changed += Emitted() > before;
}

void Renderer::EraseLine(int column, int row) {
  MoveTo({column, row});
  Emit(kEraseToEndOfLine);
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
  if (trying_) {
    for (std::size_t i = 0; i < count; ++i) tried_bytes_ += glyph_of_[cells[i].byte].size();
  } else {
    for (std::size_t i = 0; i < count; ++i) drawn_.body += glyph_of_[cells[i].byte];
  }
  std::copy(cells, cells + count, &shown(column, row));
  if (end - 1 == ColumnsShown()) {
    drawn_.cursor.reset();
    drawn_.return_row = row;
  } else {
    drawn_.cursor = Position{end, row};
  }
}

void Renderer::MoveTo(Position target) {
  if (drawn_.cursor != target) {
    const Move move = CheapestMove(target);
    if (trying_) {
      tried_bytes_ += static_cast<std::size_t>(move.length);
    } else {
      SendMove(move, target);
    }
  }
  drawn_.cursor = target;
  drawn_.return_row.reset();
}

// The shortest way from where the terminal's cursor is to `target`: an
// absolute move, or a move to the row and then to the column, either from
// the cursor's column or from the row's start.
Renderer::Move Renderer::CheapestMove(Position target) const {
  Move best;
  if (drawn_.cursor == target) {
    best.absolute = false;
    return best;
  }
  best.length = CursorToLength(target.column, TerminalRow(target.row));
  if (drawn_.cursor) {
    const VerticalLeg vertical = VerticalMove(drawn_.cursor->row, target.row);
    const HorizontalLeg horizontal = HorizontalMove(drawn_.cursor->column, target);
    if (vertical.length + horizontal.length < best.length) {
      best = {vertical.length + horizontal.length, false, false, vertical.kind, horizontal.kind};
    }
  }
  if (const std::optional<int> row =
          drawn_.cursor ? std::optional(drawn_.cursor->row) : drawn_.return_row) {
    const VerticalLeg vertical = VerticalMove(*row, target.row);
    const HorizontalLeg horizontal = HorizontalMove(1, target);
    const int length =
        static_cast<int>(kCarriageReturn.size()) + vertical.length + horizontal.length;
    if (length < best.length) {
      best = {length, false, true, vertical.kind, horizontal.kind};
    }
  }
  return best;
}

// Line feeds cannot scroll here: the target row is on the terminal. A
// reverse index only goes up from a row below the top one.
Renderer::VerticalLeg Renderer::VerticalMove(int from_row, int to_row) const {
  if (from_row == to_row) return {};
  int length = LengthOf(Counted::kCursorToRow, TerminalRow(to_row));
  Vertical kind = Vertical::kToRow;
  const int distance = std::abs(to_row - from_row);
  if (to_row > from_row) {
    KeepShortest(length, kind, LengthOf(Counted::kCursorDown, distance), Vertical::kDown);
    KeepShortest(length, kind, distance * static_cast<int>(kLineFeed.size()), Vertical::kFeeds);
  } else {
    KeepShortest(length, kind, LengthOf(Counted::kCursorUp, distance), Vertical::kUp);
    if (distance == 1) KeepShortest(length, kind, kReverseIndexLength, Vertical::kReverseIndex);
  }
  return {length, kind};
}

Renderer::HorizontalLeg Renderer::HorizontalMove(int from_column, Position target) const {
  const int to_column = target.column;
  if (from_column == to_column) return {};
  int length = LengthOf(Counted::kCursorToColumn, to_column);
  Horizontal kind = Horizontal::kToColumn;
  if (to_column == 1) {
    KeepShortest(length, kind, static_cast<int>(kCarriageReturn.size()),
                 Horizontal::kCarriageReturn);
  }
  const int distance = std::abs(to_column - from_column);
  if (to_column < from_column) {
    KeepShortest(length, kind, LengthOf(Counted::kCursorLeft, distance), Horizontal::kLeft);
    KeepShortest(length, kind, distance * static_cast<int>(kBackspace.size()),
                 Horizontal::kBackspaces);
  } else {
    KeepShortest(length, kind, LengthOf(Counted::kCursorRight, distance), Horizontal::kRight);
    if (distance < length) {
      KeepShortest(length, kind, ReprintLength(from_column, to_column, target.row, length),
                   Horizontal::kReprint);
    }
  }
  return {length, kind};
}

// Printing again what the terminal shows between two cells of a row moves
// the cursor over them; only possible where it is known what it shows.
// `limit` when it would not be shorter than that.
int Renderer::ReprintLength(int from_column, int to_column, int row, int limit) const {
  const Cell* cells = shown_row(row);
  int length = 0;
  for (int column = from_column; column < to_column && length < limit; ++column) {
    const Cell& cell = cells[column - 1];
    if (!cell.drawn) return limit;
    length += static_cast<int>(glyph_of_[cell.byte].size());
  }
  return std::min(length, limit);
}

void Renderer::SendMove(const Move& move, Position target) {
  if (move.absolute) {
    AppendCursorTo(drawn_.body, target.column, TerminalRow(target.row));
    return;
  }
  int from_row = 0;
  int from_column = 1;
  if (move.from_row_start) {
    drawn_.body += kCarriageReturn;
    from_row = drawn_.cursor ? drawn_.cursor->row : *drawn_.return_row;
  } else {
    from_row = drawn_.cursor->row;
    from_column = drawn_.cursor->column;
  }
  SendVertical(move.vertical, from_row, target.row);
  SendHorizontal(move.horizontal, from_column, target);
}

void Renderer::SendVertical(Vertical kind, int from_row, int to_row) {
  const int distance = std::abs(to_row - from_row);
  switch (kind) {
    case Vertical::kNone:
      return;
    case Vertical::kToRow:
      return Append(drawn_.body, Counted::kCursorToRow, TerminalRow(to_row));
    case Vertical::kDown:
      return Append(drawn_.body, Counted::kCursorDown, distance);
    case Vertical::kFeeds:
      return AppendRepeated(drawn_.body, kLineFeed, distance);
    case Vertical::kUp:
      return Append(drawn_.body, Counted::kCursorUp, distance);
    default:  // Vertical::kReverseIndex
      drawn_.body += kReverseIndex;
      return;
  }
}

void Renderer::SendHorizontal(Horizontal kind, int from_column, Position target) {
  const int distance = std::abs(target.column - from_column);
  switch (kind) {
    case Horizontal::kNone:
      return;
    case Horizontal::kToColumn:
      return Append(drawn_.body, Counted::kCursorToColumn, target.column);
    case Horizontal::kCarriageReturn:
      drawn_.body += kCarriageReturn;
      return;
    case Horizontal::kLeft:
      return Append(drawn_.body, Counted::kCursorLeft, distance);
    case Horizontal::kBackspaces:
      return AppendRepeated(drawn_.body, kBackspace, distance);
    case Horizontal::kRight:
      return Append(drawn_.body, Counted::kCursorRight, distance);
    default:  // Horizontal::kReprint
      for (int column = from_column; column < target.column; ++column) {
        drawn_.body += glyph_of_[shown(column, target.row).byte];
      }
      return;
  }
}

// Cells compare as their bytes, so a row compares at the speed of memcmp.
static_assert(std::has_unique_object_representations_v<Cell>);

bool Renderer::RowShows(const Screen& screen, int row, int shown_row_number) const {
  return std::memcmp(&screen.at(1, row), shown_row(shown_row_number),
                     static_cast<std::size_t>(width_) * sizeof(Cell)) == 0;
}

Cell* Renderer::shown_row(int row) {
  return drawn_.shown.data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_);
}

const Cell* Renderer::shown_row(int row) const {
  return drawn_.shown.data() + static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_);
}

}  // namespace matice::vt
