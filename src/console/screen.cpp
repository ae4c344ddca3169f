#include "screen.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "control_bytes.h"

namespace matice {

Screen::Screen(int width, int height, Position cursor)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cursor_{std::clamp(cursor.column, 1, width_), std::clamp(cursor.row, 1, height_)},
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

const Cell& Screen::at(int column, int row) const {
  assert(column >= 1 && column <= width_ && row >= 1 && row <= height_);
  return cells_[static_cast<std::size_t>(row - 1) * width_ + (column - 1)];
}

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
  while (cursor_.row > height_) {
    ScrollUp();
    --cursor_.row;
  }
}

void Screen::Write(std::string_view bytes) {
  for (char byte : bytes) Put(static_cast<std::uint8_t>(byte));
}

void Screen::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', true});
  cursor_ = {1, 1};
  cleared_ = true;
}

int Screen::TakeScrolls() {
  const int scrolls = std::exchange(scrolls_, 0);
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
  std::move(cells_.begin() + width_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - width_, cells_.end(), Cell{' ', true});
  ++scrolls_;
}

}  // namespace matice
