// Brings a terminal up to date with the cell model. The renderer keeps a
// shadow of what the terminal shows and, at each flush, produces the bytes
// for one write: the model's scrolls as real scrolls, rows that moved as
// scrolls of the terminal where that is cheaper than drawing them, then
// only the cells that differ, then the cursor at the model's cursor. Every
// cursor move is the cheapest of the ways a VT terminal offers. Cells the
// program has never drawn keep what the terminal showed before; they are
// never touched.
//
// The terminal's output processing is off: LF moves down one row in the
// same column. The terminal's cursor is always placed explicitly after the
// last column of a row, so its deferred wrap never shows; the model's
// immediate wrap is simply where the next cell is drawn. All sequences:
// escape_sequences.h.
//
// Synchronized-output brackets cost 16 bytes, so they are sent only where a
// terminal could show a half-drawn screen: a flush that changes more than
// one row and is too long to reach the terminal in one read. A pty hands a
// single write of up to 2 KiB to its reader in one read (measured by
// `make bench`); a terminal parses what it read before it draws.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/screen.h"
#include "glyphs.h"

namespace matice::vt {

class Renderer {
 public:
  // `cursor`: where the terminal's cursor stands now, if known.
  Renderer(int width, int height, std::optional<Position> cursor, Glyphs glyphs);

  // The bytes that make the terminal show `screen`; takes its scrolls.
  // Empty when the terminal shows it already.
  std::string Render(Screen& screen);

  // Something else wrote to the terminal (the error report), so its cursor
  // is no longer where the renderer left it.
  void ForgetCursor() {
    drawn_.cursor.reset();
    drawn_.return_row.reset();
  }

  // Something outside the program changed what the terminal shows (a
  // resize, a stop and continue), and the terminal is now this large. The
  // next Render repaints the window from the cell model. While the terminal
  // is smaller than the window, only the cells that fit are drawn, and the
  // rows shown are those around the cursor.
  void Forget(int terminal_width, int terminal_height);

  // A flush longer than this may reach the terminal in more than one read.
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
           drawn_ == other.drawn_ && terminal_width_ == other.terminal_width_ &&
           terminal_height_ == other.terminal_height_ && top_ == other.top_;
  }

 private:
  // What bringing one row of the terminal up to date is expected to cost.
  struct RowCost {
    int redraw = 0;  // over what the terminal shows there now
    int fresh = 0;   // over a blank row
    bool all_drawn = true;
    int last = 0;  // the last cell that is not a drawn blank

    bool operator==(const RowCost&) const = default;
  };

  // One way of moving the cursor to a cell, and how many bytes it takes:
  // an absolute move, or a move to the row and then to the column, from
  // the cursor or (after a carriage return) from its row's start.
  enum class Vertical : std::uint8_t { kNone, kToRow, kDown, kFeeds, kUp, kReverseIndex };
  enum class Horizontal : std::uint8_t {
    kNone,
    kToColumn,
    kCarriageReturn,
    kLeft,
    kBackspaces,
    kRight,
    kReprint,
  };
  struct Move {
    int length = 0;
    bool absolute = true;
    bool from_row_start = false;
    Vertical vertical = Vertical::kNone;
    Horizontal horizontal = Horizontal::kNone;
  };
  struct VerticalLeg {
    int length = 0;
    Vertical kind = Vertical::kNone;
  };
  struct HorizontalLeg {
    int length = 0;
    Horizontal kind = Horizontal::kNone;
  };

  void FollowCursor(int row);
  void ApplyScrolls(int scrolls);
  int ChangedRows(const Screen& screen) const;
  void MeasureRows(const Screen& screen);
  void MeasureRedraws(const Screen& screen);
  RowCost MeasureFresh(const Screen& screen, int row) const;
  int MeasureRedraw(const Screen& screen, int row, int last) const;
  // The rows from `first_row` down scrolled up by `rows` (down when negative).
  struct ShiftChoice {
    int first_row = 0;
    int rows = 0;
  };
  std::optional<ShiftChoice> ChooseShift(const Screen& screen) const;
  std::vector<int> ShiftCandidates(const Screen& screen) const;
  int ShiftCost(int first_row, int shift, const std::vector<int>& freshes,
                const std::vector<int>& moved_in) const;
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

  // While a plan is tried, what would be sent is only counted.
  void Emit(std::string_view bytes) {
    if (trying_) {
      tried_bytes_ += bytes.size();
    } else {
      drawn_.body += bytes;
    }
  }
  std::size_t Emitted() const { return trying_ ? tried_bytes_ : drawn_.body.size(); }

  void MoveTo(Position target);
  int MoveLength(Position target) const { return CheapestMove(target).length; }
  Move CheapestMove(Position target) const;
  VerticalLeg VerticalMove(int from_row, int to_row) const;
  HorizontalLeg HorizontalMove(int from_column, Position target) const;
  int ReprintLength(int from_column, int to_column, int row, int limit) const;
  void SendMove(const Move& move, Position target);
  void SendVertical(Vertical kind, int from_row, int to_row);
  void SendHorizontal(Horizontal kind, int from_column, Position target);

  Position ShownCursor(Position cursor) const;
  bool IsTerminalBottomRight(int column, int row) const;
  bool Clipped() const { return terminal_width_ < width_ || terminal_height_ < height_; }
  bool FillsTheTerminal() const { return terminal_width_ == width_ && terminal_height_ == height_; }
  int ColumnsShown() const { return std::min(width_, terminal_width_); }
  int RowsShown() const { return std::min(height_, terminal_height_); }
  int TerminalRow(int row) const { return row - top_ + 1; }

  bool RowShows(const Screen& screen, int row, int shown_row) const;
  Cell* shown_row(int row);
  const Cell* shown_row(int row) const;
  Cell& shown(int column, int row) { return shown_row(row)[column - 1]; }
  const Cell& shown(int column, int row) const { return shown_row(row)[column - 1]; }

  int width_;
  int height_;
  Glyphs glyphs_;
  // Everything drawing a flush changes, in one place: each plan starts
  // from the same copy of it, and the one kept replaces it whole.
  struct Drawn {
    std::vector<Cell> shown;  // drawn=false: whatever was there before the program
    std::optional<Position> cursor;
    // After a glyph in the terminal's last column, the deferred wrap leaves
    // the cursor's place unsure; a carriage return takes it to this row's start.
    std::optional<int> return_row;
    std::vector<RowCost> row_costs;  // index row - 1
    std::string body;
    int rows_changed = 0;

    bool operator==(const Drawn&) const = default;
  };
  Drawn drawn_;
  // The terminal's size as last told, and the window's row shown on its top
  // row (0: to be chosen at the next Render).
  int terminal_width_;
  int terminal_height_;
  int top_ = 1;
  std::optional<int> only_plan_;
  // What each byte shows as, and the state a flush's plans are tried from.
  std::array<std::string_view, 256> glyph_of_;
  Drawn before_plans_;
  std::optional<ShiftChoice> shift_;
  bool trying_ = false;
  std::size_t tried_bytes_ = 0;
};

}  // namespace matice::vt
