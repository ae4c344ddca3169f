// Output sent before the program knows where the terminal's cursor stands.
// Printable ASCII, CR and LF land where the cell model puts them from
// whatever cell the cursor is in, so such output can be written to the
// terminal as it is, without waiting for the answer to the cursor query.
// Once the start is known, the terminal's picture is worked out from the
// bytes sent: the one difference from the model is the terminal's deferred
// wrap after the last column (a row exactly as wide as the window followed
// by CR LF leaves no empty row there).
#pragma once

#include <string_view>
#include <vector>

#include "backend/core/screen.h"
#include "cursor_moves.h"

namespace matice::vt {

// Whether every byte is printable ASCII (0x20 to 0x7E), CR or LF.
bool LandsFromAnyCell(std::string_view bytes);

// What a terminal shows of a window of `width` x `height` cells.
struct ShownCells {
  std::vector<Cell> cells;  // row by row; not written: whatever was there before
  CursorPlace cursor;
};

// What the terminal shows after `bytes` (LandsFromAnyCell) were written to
// it from `start`, with its output processing off: LF one row down in the
// same column, the window scrolling on its bottom row.
ShownCells ShownAfter(int width, int height, Position start, std::string_view bytes);

}  // namespace matice::vt
