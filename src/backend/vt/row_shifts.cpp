#include "row_shifts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace matice::vt {
namespace {

constexpr Cell kBlank{' ', true};

// A row is worth finding elsewhere on the terminal when drawing it costs
// at least this.
constexpr int kWorthMatching = 8;

// Rows that hash alike are compared in full, so the hash need only be quick:
// four cells at a time.
std::uint64_t HashOf(const Cell* cells, int count) {
  static_assert(sizeof(Cell) == 2);
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(Cell);
  std::uint64_t hash = 14695981039346656037u;
  std::size_t done = 0;
  for (; done + 8 <= size; done += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + done, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  for (; done < size; ++done) hash = (hash ^ bytes[done]) * 1099511628211u;
  return hash;
}

int RowCount(const FlushRows& rows) {
  return static_cast<int>(rows.wanted.size());
}

// The model's row `row` is what the terminal shows on row `source`.
bool Shows(const FlushRows& rows, int row, int source) {
  return SameCells(rows.wanted[row - 1], rows.shown[source - 1], rows.width);
}

// The distances between rows of the model and the same rows on the terminal.
std::vector<int> ShiftCandidates(const FlushRows& rows) {
  const int height = RowCount(rows);
  std::vector<std::uint64_t> shown_hashes(static_cast<std::size_t>(height));
  for (int row = 1; row <= height; ++row) {
    shown_hashes[row - 1] = HashOf(rows.shown[row - 1], rows.width);
  }
  std::vector<int> shifts;
  for (int row = 1; row <= height; ++row) {
    const RowCost& cost = rows.costs[row - 1];
    if (cost.redraw == 0 || cost.fresh < kWorthMatching || !cost.all_written) continue;
    const std::uint64_t hash = HashOf(rows.wanted[row - 1], rows.width);
    for (int source = 1; source <= height; ++source) {
      const int shift = source - row;
      if (shift == 0 || shown_hashes[source - 1] != hash || !Shows(rows, row, source)) continue;
      if (std::find(shifts.begin(), shifts.end(), shift) == shifts.end()) shifts.push_back(shift);
    }
  }
  return shifts;
}

// The bytes expected with the rows from `first_row` down shifted up by
// `shift` (down for a negative one): the scroll, and drawing the rows that
// did not come out right. A row comes in from a row at or below
// `first_row`; the rows a downward shift leaves blank are drawn afresh.
// `freshes` and `moved_in`: the suffix sums of drawing each row afresh, and
// of drawing it where it came in from `shift` rows away, from any row.
int ShiftCost(int height, int first_row, int shift, const std::vector<int>& freshes,
              const std::vector<int>& moved_in) {
  const int first_moved_in = std::min(first_row + std::max(-shift, 0), height + 1);
  return kJumpCost + kEraseCost + freshes[first_row] - freshes[first_moved_in] +
         moved_in[first_moved_in];
}

}  // namespace

// Estimates: each differing cell a byte, each run of them a jump, a tail of
// blanks an erase; over blanks, the glyphs with short gaps printed and long
// ones jumped.
RowCost MeasureFresh(const Cell* wanted, int width) {
  RowCost cost;
  int gap = 0;
  int fresh = 0;  // up to the last glyph so far
  for (int column = 1; column <= width; ++column) {
    const Cell& cell = wanted[column - 1];
    cost.all_written = cost.all_written && cell.written;
    const bool blank = cell == kBlank;
    fresh += blank ? 0 : std::min(gap, kJumpCost) + 1;
    cost.last = blank ? cost.last : column;
    gap = blank ? gap + 1 : 0;
  }
  cost.fresh = fresh + (cost.last > 0 ? kRowMoveCost : 0);
  return cost;
}

int MeasureRedraw(const Cell* wanted, const Cell* shown, int width, int last) {
  if (SameCells(wanted, shown, width)) return 0;
  auto differs = [&](int column) {
    const Cell& cell = wanted[column - 1];
    return cell.written && cell != shown[column - 1];
  };
  int redraw = 0;
  bool in_run = false;
  for (int column = 1; column <= last; ++column) {
    const bool differing = differs(column);
    redraw += differing + (differing && !in_run) * kJumpCost;
    in_run = differing;
  }
  int tail = 0;
  for (int column = last + 1; column <= width; ++column) tail += differs(column);
  if (tail > 0) redraw += std::min(tail, kEraseCost) + kJumpCost;
  return redraw;
}

std::optional<ShiftChoice> ChooseShift(const FlushRows& rows) {
  const int height = RowCount(rows);
  const std::size_t size = static_cast<std::size_t>(height) + 2;
  std::vector<int> redraws(size, 0);  // suffix sums from each row down
  std::vector<int> freshes(size, 0);
  for (int row = height; row >= 1; --row) {
    redraws[row] = redraws[row + 1] + rows.costs[row - 1].redraw;
    freshes[row] = freshes[row + 1] + rows.costs[row - 1].fresh;
  }
  if (redraws[1] < 2 * kWorthMatching) return std::nullopt;
  int best_gain = 0;
  ShiftChoice best;
  std::vector<int> moved_in(size, 0);  // suffix sums of the rows moved in
  for (const int shift : ShiftCandidates(rows)) {
    for (int row = height; row >= 1; --row) {
      const int source = row + shift;
      const bool comes_in = source >= 1 && source <= height;
      const bool right = comes_in && Shows(rows, row, source);
      moved_in[row] =
          moved_in[row + 1] + (right ? 0 : rows.costs[row - 1].fresh + (comes_in ? kEraseCost : 0));
    }
    for (int first = height - std::abs(shift); first >= 1; --first) {
      // Rows never written stay put. There are such rows only before the
      // first clear, and no scroll over them has been found to pay then.
      if (!rows.costs[first - 1].all_written) break;
      const int gain = redraws[first] - ShiftCost(height, first, shift, freshes, moved_in);
      if (gain > best_gain) {
        best_gain = gain;
        best = {first, shift};
      }
    }
  }
  if (best_gain == 0) return std::nullopt;
  return best;
}

}  // namespace matice::vt
