/*
 * Applies output bytes to a grid of cells held as a ring of rows. `Write` copies runs within a row
 * and hands the rest to `Put`, which wraps and scrolls. Scrolls and clears are noted until
 * `TakeScrolls` collects and resets them.
 */
#include "screen.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "control_bytes.h"

namespace matice {

// Clamping gives the window at least one cell and keeps the cursor on it, as `Put` and `Write`
// index without further checks.
Screen::Screen(int width, int height, Position cursor)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cursor_{std::clamp(cursor.column, 1, width_), std::clamp(cursor.row, 1, height_)},
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Cell& Screen::cell(int column, int row) {
  return const_cast<Cell&>(static_cast<const Screen&>(*this).at(column, row));
}

void Screen::Put(std::uint8_t byte) {
  switch (byte) {
    case control::kBell:
      return;
    case control::kBackspace:
      if (cursor_.column > 1) --cursor_.column;
      return;
    case control::kLineFeed:
      ++cursor_.row;
      break;
    case control::kCarriageReturn:
      cursor_.column = 1;
      return;
    default:
      cell(cursor_.column, cursor_.row) = Cell{byte, true};
      if (++cursor_.column > width_) {
        cursor_.column = 1;
        ++cursor_.row;
      }
      break;
  }
  // A line feed or wrap adds one row at most, so this scrolls once and leaves the cursor on the
  // bottom row.
  while (cursor_.row > height_) {
    ScrollUp();
    --cursor_.row;
  }
}

// Runs of bytes that are simply placed go into the current row at once; the
// last column and the control bytes take the general way.
void Screen::Write(std::string_view bytes) {
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next < end) {
    if (cursor_.column == width_ || !IsPlaced(static_cast<std::uint8_t>(*next))) {
      Put(static_cast<std::uint8_t>(*next++));
      continue;
    }
    // Up to the column before the last one; the last one wraps, so Put takes it.
    const char* const stop = next + std::min<std::ptrdiff_t>(end - next, width_ - cursor_.column);
    const char* const first = next;
    Cell* cell = &cells_[RowStart(cursor_.row) + static_cast<std::size_t>(cursor_.column - 1)];
    while (next < stop && IsPlaced(static_cast<std::uint8_t>(*next))) {
      *cell++ = Cell{static_cast<std::uint8_t>(*next++), true};
    }
    cursor_.column += static_cast<int>(next - first);
  }
}

void Screen::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', true});
  cursor_ = {1, 1};
  cleared_ = true;
}

int Screen::TakeScrolls() {
  const int scrolls = std::exchange(scrolls_, 0);
  // The flag is reset even when there were no scrolls.
  return std::exchange(cleared_, false) ? 0 : scrolls;
}

std::string Screen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= width_; ++column) {
    text += static_cast<char>(at(column, row).byte);
  }
  return text;
}

void Screen::ScrollUp() {
  // The top row is blanked before `top_` moves on, because its storage then becomes the bottom
  // row.
  const auto top = cells_.begin() + static_cast<std::ptrdiff_t>(RowStart(1));
  std::fill(top, top + width_, Cell{' ', true});
  top_ = (top_ + 1) % height_;
  ++scrolls_;
}

}  // namespace matice
