// Which of the terminal's rows a flush scrolls into place before it mends
// them. When the model shows rows that the terminal already shows elsewhere
// (the menu drawn again after a matrix was typed in and scrolled it away),
// one scroll that moves them there saves drawing them. The choice rests on
// estimates of what bringing each row up to date costs, which the renderer
// also uses to choose between its ways of drawing a flush.
#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "backend/core/screen.h"
#include "escape_sequences.h"

namespace matice::vt {

// What the estimates count: an erase to the end of the row; a cursor move
// to the start of a row, and one over cells that stay. They only decide
// between ways of drawing; the moves themselves are always the cheapest.
inline constexpr int kEraseCost = static_cast<int>(kEraseToEndOfLine.size());
inline constexpr int kRowMoveCost = 2;
inline constexpr int kJumpCost = 4;

// Cells compare as their bytes, so a row compares at the speed of memcmp.
static_assert(std::has_unique_object_representations_v<Cell>);

inline bool SameCells(const Cell* one, const Cell* other, int count) {
  return std::memcmp(one, other, static_cast<std::size_t>(count) * sizeof(Cell)) == 0;
}

// What bringing one row of the terminal up to date is expected to cost.
struct RowCost {
  int redraw = 0;  // over what the terminal shows there now
  int fresh = 0;   // over a blank row
  bool all_written = true;
  int last = 0;  // the last cell that is not a written blank

  bool operator==(const RowCost&) const = default;
};

// The row `wanted` drawn over a blank row; its `redraw` is left at 0.
RowCost MeasureFresh(const Cell* wanted, int width);
// The row `wanted` drawn over `shown`; `last` as MeasureFresh found it.
int MeasureRedraw(const Cell* wanted, const Cell* shown, int width, int last);

// A flush's rows, each `width` cells, index row - 1: as the model has them,
// as the terminal shows them, and the estimates for each.
struct FlushRows {
  int width = 0;
  std::span<const Cell* const> wanted;
  std::span<const Cell* const> shown;
  std::span<const RowCost> costs;
};

// The rows from `first_row` down scrolled up by `rows` (down when negative).
struct ShiftChoice {
  int first_row = 0;
  int rows = 0;

  bool operator==(const ShiftChoice&) const = default;
};

// The scroll that saves the most by the estimates, if any saves anything.
std::optional<ShiftChoice> ChooseShift(const FlushRows& rows);

}  // namespace matice::vt
