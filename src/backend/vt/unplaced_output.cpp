/*
 * Replays bytes on a small grid of cells to work out what a terminal shows and where its cursor
 * ends up. ShownAfter feeds the bytes one by one to a PlainTerminal, which then gives up its grid.
 * Whatever is not CR or LF is stored as a glyph, so the bytes have to satisfy LandsFromAnyCell
 * beforehand.
 */
#include "unplaced_output.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "backend/core/control_bytes.h"

namespace matice::vt {
namespace {

// Marked as written: a row scrolled in is known to be blank, unlike the untouched cells of a new
// grid.
constexpr Cell kBlank{' ', true};

bool IsPrintable(char byte) {
  return byte >= 0x20 && byte <= 0x7e;
}

// A small VT terminal that knows only what LandsFromAnyCell lets through.
class PlainTerminal {
 public:
  PlainTerminal(int width, int height, Position start)
      : width_(std::max(width, 1)),
        height_(std::max(height, 1)),
        column_(std::clamp(start.column, 1, width_)),
        row_(std::clamp(start.row, 1, height_)),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

  void Receive(char byte) {
    if (byte == static_cast<char>(control::kCarriageReturn)) {
      column_ = 1;
      wrap_pending_ = false;
    } else if (byte == static_cast<char>(control::kLineFeed)) {
      LineFeed();
    } else {
      Print(byte);
    }
  }

  ShownCells Shown() && {
    CursorPlace cursor;
    // With a wrap pending, column_ still names the last column, which is already filled, so only
    // the row is reported.
    if (wrap_pending_) {
      cursor.return_row = row_;
    } else {
      cursor.position = Position{column_, row_};
    }
    return {std::move(cells_), cursor};
  }

 private:
  // Past the last column the cursor waits there until the next glyph.
  void Print(char byte) {
    if (wrap_pending_) {
      column_ = 1;
      LineFeed();
    }
    cells_[Index(column_, row_)] = Cell{static_cast<std::uint8_t>(byte), true};
    // At width 3, "abc" from column 1 leaves column_ at 3 with the wrap pending. CR LF then
    // reaches column 1 of the next row without an extra empty row, while a "d" would wrap first.
    if (column_ == width_) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
  }

  void LineFeed() {
    wrap_pending_ = false;
    if (row_ < height_) {
      ++row_;
      return;
    }
    // The top row drops out and row_ stays at the bottom. At 3 by 2, cells 3 to 5 move to 0 to 2
    // and are then blanked.
    std::move(cells_.begin() + width_, cells_.end(), cells_.begin());
    std::fill(cells_.end() - width_, cells_.end(), kBlank);
  }

  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(column - 1);
  }

  // The sizes stay declared before the other members, as the constructor's clamps and the grid's
  // size read them.
  int width_;
  int height_;
  int column_;
  int row_;
  bool wrap_pending_ = false;
  std::vector<Cell> cells_;
};

}  // namespace

bool LandsFromAnyCell(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char byte) {
    return IsPrintable(byte) || byte == static_cast<char>(control::kCarriageReturn) ||
           byte == static_cast<char>(control::kLineFeed);
  });
}

ShownCells ShownAfter(int width, int height, Position start, std::string_view bytes) {
  PlainTerminal terminal(width, height, start);
  for (const char byte : bytes) terminal.Receive(byte);
  return std::move(terminal).Shown();
}

}  // namespace matice::vt
