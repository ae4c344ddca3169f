// Brings a terminal up to date with the cell model. The renderer keeps a
// shadow of what the terminal shows and, at each flush, produces the bytes
// for one write: the model's scrolls as real scrolls, then only the cells
// that differ, then the cursor at the model's cursor. Cells the program has
// never drawn keep what the terminal showed before; they are never touched.
//
// The terminal's cursor is always placed explicitly after the last column
// of a row, so its deferred wrap never shows; the model's immediate wrap is
// simply where the next cell is drawn. All sequences: escape_sequences.h.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"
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
  void ForgetCursor() { cursor_.reset(); }

  // Something outside the program changed what the terminal shows (a
  // resize, a stop and continue), and the terminal is now this large. The
  // next Render repaints the window from the cell model. While the terminal
  // is smaller than the window, only the cells that fit are drawn, and the
  // rows shown are those around the cursor.
  void Forget(int terminal_width, int terminal_height);

 private:
  void ApplyScrolls(int scrolls);
  void EraseBlankTail(const Screen& screen);
  void DrawRow(const Screen& screen, int row);
  bool EraseLineIsCheaper(const Screen& screen, int column, int row) const;
  void EraseLine(int column, int row);
  void DrawCell(const Screen& screen, int column, int row);
  std::string MoveTo(Position target);
  std::optional<std::string> ReprintGap(int from_column, int to_column, int row) const;
  std::string Wrap(const std::string& body, const std::string& cursor_move);
  void FollowCursor(int row);
  Position ShownCursor(Position cursor) const;
  bool IsTerminalBottomRight(int column, int row) const;
  bool Clipped() const { return terminal_width_ < width_ || terminal_height_ < height_; }
  int ColumnsShown() const { return std::min(width_, terminal_width_); }
  int RowsShown() const { return std::min(height_, terminal_height_); }

  bool NeedsDrawing(const Screen& screen, int column, int row) const;
  bool IsBlankFrom(const Screen& screen, int column, int row) const;
  Cell& shown(int column, int row);
  const Cell& shown(int column, int row) const;

  int width_;
  int height_;
  Glyphs glyphs_;
  std::vector<Cell> shown_;  // drawn=false: whatever was there before the program
  std::optional<Position> cursor_;
  // The terminal's size as last told, and the window's row shown on its top
  // row (0: to be chosen at the next Render).
  int terminal_width_;
  int terminal_height_;
  int top_ = 1;
  std::string body_;
};

}  // namespace matice::vt
