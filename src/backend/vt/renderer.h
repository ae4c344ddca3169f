// Brings a terminal up to date with the cell model. The renderer keeps a
// shadow of what the terminal shows and, at each flush, produces the bytes
// for one write: the model's scrolls as real scrolls, rows that moved as
// scrolls of the terminal where that is cheaper than drawing them
// (row_shifts.h), then only the cells that differ, then the cursor at the
// model's cursor. Every cursor move is the cheapest of the ways a VT
// terminal offers (cursor_moves.h). Cells the program has never written
// keep what the terminal showed before; they are never touched, unless the
// program's own text went there before its place was known (Adopt), which
// is blanked.
//
// The terminal's output processing is off: LF moves down one row in the
// same column. The terminal's cursor is always placed explicitly after the
// last column of a row, so its deferred wrap never shows; the model's
// immediate wrap is simply where the next cell is drawn. All sequences:
// escape_sequences.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/screen.h"
#include "byte_sink.h"
#include "cursor_moves.h"
#include "glyphs.h"
#include "row_shifts.h"
#include "unplaced_output.h"

namespace matice::vt {

class Renderer {
 public:
  // `cursor`: where the terminal's cursor stands now, if known.
  Renderer(int width, int height, std::optional<Position> cursor, Glyphs glyphs);

  // The bytes that make the terminal show `screen`; takes its scrolls.
  // Empty when the terminal shows it already.
  std::string Render(Screen& screen);

  // The program's first output went to the terminal as it was, before the
  // renderer knew where the cursor stood (unplaced_output.h): the terminal
  // now shows `shown`, and the next Render mends whatever differs from the
  // model.
  void Adopt(ShownCells shown);

  // Something else wrote to the terminal (the error report), so its cursor
  // is no longer where the renderer left it.
  void ForgetCursor() { terminal_.cursor = {}; }

  // Something outside the program changed what the terminal shows (a
  // resize, a stop and continue), and the terminal is now this large. The
  // next Render draws the window anew from the cell model. While the
  // terminal is smaller than the window, only the cells that fit are drawn,
  // and the rows shown are those around the cursor.
  void ForgetScreen(int terminal_width, int terminal_height);

  // Synchronized-output brackets cost 16 bytes, so they are sent only where
  // a terminal could show a half-drawn screen: a flush that changes more
  // than one row and is longer than this. A pty hands a single write of up
  // to 2 KiB to its reader in one read (measured by `make bench`), and a
  // terminal parses what it read before it draws.
  static constexpr std::size_t kLargestWholeRead = 2048;

  // A flush that changes several rows could be drawn in each of these ways
  // (the rows mended where they are, or scrolled into place first; each
  // with or without an erase to the end of the screen). Each is tried by
  // counting its bytes, and only the shortest is drawn and sent.
  static constexpr int kPlanCount = 6;
  // From now on only `plan` (0 to kPlanCount - 1) is tried, and the rows
  // are mended where it does not apply: the tests compare each plan alone
  // with the choice among them all.
  void TryOnlyPlan(int plan) { only_plan_ = plan; }

  // The same shadow of the terminal and the same cursor, so the same bytes
  // for any screen; which plans are tried does not count.
  bool operator==(const Renderer& other) const {
    return width_ == other.width_ && height_ == other.height_ && glyphs_ == other.glyphs_ &&
           terminal_ == other.terminal_ && terminal_width_ == other.terminal_width_ &&
           terminal_height_ == other.terminal_height_ && top_ == other.top_;
  }

 private:
  void FollowCursor(int row);
  void ApplyScrolls(int scrolls);
  int ChangedRows(const Screen& screen) const;
  void MeasureRows(const Screen& screen);
  void MeasureRedraws(const Screen& screen);
  std::optional<ShiftChoice> ChooseShift(const Screen& screen);
  void Shift(int first_row, int shift, bool by_feeds);
  bool EraseFromRowStart();
  bool EraseBlankTail(const Screen& screen);
  void DrawRow(const Screen& screen, int row);
  void EraseLine(int column, int row);
  void DrawRun(const Screen& screen, int column, int end, int row);
  std::string Wrap() const;
  void DrawRows(const Screen& screen);

  void DrawByTheCheapestPlan(const Screen& screen);
  bool DrawPlan(const Screen& screen, int plan);

  void MoveTo(Position target);
  int MoveLength(Position target) const;
  MoveGround GroundOf(int row) const { return {top_, shown_row(row), &glyph_of_}; }

  Position ShownCursor(Position cursor) const;
  bool IsTerminalBottomRight(int column, int row) const;
  bool FillsTheTerminal() const { return terminal_width_ == width_ && terminal_height_ == height_; }
  int ColumnsShown() const { return std::min(width_, terminal_width_); }
  int RowsShown() const { return std::min(height_, terminal_height_); }

  bool RowShows(const Screen& screen, int row, int shown_row_number) const {
    return SameCells(&screen.at(1, row), shown_row(shown_row_number), width_);
  }
  Cell* shown_row(int row);
  const Cell* shown_row(int row) const;
  Cell& shown(int column, int row) { return shown_row(row)[column - 1]; }

  int width_;
  int height_;
  Glyphs glyphs_;
  // What the terminal shows and what drawing a flush changes, in one place:
  // each plan starts from the same copy of it, and the one kept replaces it
  // whole.
  struct TerminalState {
    std::vector<Cell> cells;  // not written: whatever was there before the program
    CursorPlace cursor;
    std::vector<RowCost> row_costs;  // index row - 1
    int rows_changed = 0;

    bool operator==(const TerminalState&) const = default;
  };
  TerminalState terminal_;
  // The terminal's size as last told, and the window's row shown on its top
  // row (0: to be chosen at the next Render).
  int terminal_width_;
  int terminal_height_;
  int top_ = 1;
  std::optional<int> only_plan_;
  GlyphTable glyph_of_;
  ByteSink out_;
  // The state a flush's plans are tried from, the scroll they may use, and
  // the rows that scroll is chosen over.
  TerminalState before_plans_;
  std::optional<ShiftChoice> shift_;
  std::vector<const Cell*> wanted_rows_;
  std::vector<const Cell*> shown_rows_;
};

}  // namespace matice::vt
