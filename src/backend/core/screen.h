// The cell model of the console window: a fixed rectangle of character
// cells and a cursor. It places every byte the console layer writes exactly
// as the program's console does (which is not how a VT terminal does it):
//
//   7  (bell)            ignored
//   8  (backspace)       cursor one column left, stopping at the left column;
//                        the cell is not erased
//   10 (line feed)       cursor one row down, same column
//   13 (carriage return) cursor to the left column
//   any other byte       stored into the cell at the cursor, cursor one right
//
// Past the right column the cursor goes to the left column of the next row
// at once, not deferred until the next byte; below the bottom row the window
// scrolls up one row. So a row written to exactly the window's width and
// followed by CR LF leaves an empty row below it.
//
// The model is the truth: a backend shows it, it never reads back from the
// screen. Cells the program has not written yet keep whatever the terminal
// showed when the program started; they are marked as not written.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control_bytes.h"

namespace matice {

// The largest window the program takes, far above any real screen: a
// terminal or console that is larger gets a window of this size in its
// top-left corner, so that memory and the time of a full repaint stay small.
inline constexpr int kMaxWindowSide = 1000;

struct Cell {
  std::uint8_t byte = ' ';
  bool written = false;  // false: the content from before the program started

  bool operator==(const Cell&) const = default;
};

// A cell position inside the window, both counted from 1.
struct Position {
  int column = 1;
  int row = 1;

  bool operator==(const Position&) const = default;
};

class Screen {
 public:
  Screen(int width, int height, Position cursor = {});

  int width() const { return width_; }
  int height() const { return height_; }
  Position cursor() const { return cursor_; }
  const Cell& at(int column, int row) const {
    assert(column >= 1 && column <= width_ && row >= 1 && row <= height_);
    return cells_[RowStart(row) + static_cast<std::size_t>(column - 1)];
  }

  void Put(std::uint8_t byte);
  void Write(std::string_view bytes);
  // Blanks every cell and puts the cursor into the top-left cell.
  void Clear();

  // The number of one-row scrolls since the last call, so that a renderer
  // can scroll the terminal instead of redrawing every row; 0 when the
  // window was cleared meanwhile, as every cell is then known anew and
  // scrolling the old content would only move what must be redrawn anyway.
  int TakeScrolls();

  // The bytes of one row, for tests and diagnostics.
  std::string RowText(int row) const;

 private:
  Cell& cell(int column, int row);
  // The rows are kept as a ring, so that scrolling moves no cells.
  std::size_t RowStart(int row) const {
    int stored = top_ + row - 1;
    if (stored >= height_) stored -= height_;
    return static_cast<std::size_t>(stored) * static_cast<std::size_t>(width_);
  }
  // Every byte but the four that move the cursor is placed into a cell.
  static bool IsPlaced(std::uint8_t byte) {
    return byte > control::kCarriageReturn ||
           (byte != control::kBell && byte != control::kBackspace && byte != control::kLineFeed &&
            byte != control::kCarriageReturn);
  }
  void ScrollUp();

  int width_;
  int height_;
  Position cursor_;
  std::vector<Cell> cells_;
  int top_ = 0;  // where row 1 is stored
  int scrolls_ = 0;
  bool cleared_ = false;
};

}  // namespace matice
