// The console window as the program found it at start-up: its rectangle of
// cells in the screen buffer's absolute coordinates and the text attribute,
// both taken once and kept for the whole run, even if the user resizes the
// window. A window larger than kMaxWindowSide (backend/core/screen.h) either
// way is taken only in its top-left corner of that size. Every call below
// takes window coordinates counted from 1 and never touches a cell outside
// the rectangle, nor one outside the screen buffer: resizing may shrink the
// buffer below the rectangle, and the console would wrap a write past the
// buffer's right edge into the next row.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "backend/core/screen.h"

namespace matice::windows {

class ConsoleWindow {
 public:
  // Nothing when `output` is not a console screen buffer.
  static std::optional<ConsoleWindow> Of(HANDLE output);

  int width() const { return window_.Right - window_.Left + 1; }
  int height() const { return window_.Bottom - window_.Top + 1; }
  // Where the console's cursor stood at start-up, clamped into the window.
  Position starting_cursor() const { return starting_cursor_; }

  // Whether the screen buffer's size has changed since the last look (or
  // since start-up). The buffer may then have lost or moved cells.
  bool TakeBufferResize();

  // Writes `bytes` into consecutive cells of one row from `start` on, with
  // the text attribute.
  void WriteCells(Position start, std::string_view bytes);
  // Blanks one row with the text attribute.
  void BlankRow(int row);
  // Scrolls the window's content up by `rows`, blanking the rows that come
  // in at the bottom.
  void ScrollUp(int rows);
  void MoveCursor(Position cursor);

 private:
  ConsoleWindow(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info);
  COORD Absolute(Position position) const;
  CHAR_INFO Blank() const;
  // The cells of the row from `start` to the window's right column that lie
  // in the buffer; none when the row lies below it.
  int CellsInBuffer(Position start) const;
  // The part of the window inside the buffer.
  SMALL_RECT VisiblePart() const;

  HANDLE output_;
  SMALL_RECT window_;
  COORD buffer_size_;
  WORD attribute_;
  Position starting_cursor_;
};

}  // namespace matice::windows
