/*
 * Finds the cheapest cursor move by counting bytes, then writes it in a separate step.
 * CheapestMove prices the absolute move first, and a move in two legs replaces it only when
 * strictly shorter. VerticalMove and HorizontalMove price the legs and return a length and a kind,
 * not the bytes. AppendMove turns the kinds into bytes again, so each length counted in the first
 * step has to agree with what the second step appends.
 */
#include "cursor_moves.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "escape_sequences.h"

namespace matice::vt {
namespace {

constexpr int kCarriageReturnLength = static_cast<int>(kCarriageReturn.size());
constexpr int kReverseIndexLength = static_cast<int>(kReverseIndex.size());

// The default leg has no bytes and the kind that writes nothing, which is the answer when the row
// does not change.
struct VerticalLeg {
  int length = 0;
  Vertical kind = Vertical::kNone;
};

struct HorizontalLeg {
  int length = 0;
  Horizontal kind = Horizontal::kNone;
};

// Each way's bytes counted; a later way is taken only when it is shorter.
template <typename Kind>
void KeepShortest(int& best_length, Kind& best_kind, int length, Kind kind) {
  if (length < best_length) {
    best_length = length;
    best_kind = kind;
  }
}

// Window rows become terminal rows counted from 1: with a top of 5, window row 7 is terminal row
// 3. Distances between rows need no such shift.
int TerminalRow(int row, const MoveGround& ground) {
  return row - ground.top + 1;
}

// A reverse index only goes up one row, and from below the top one.
VerticalLeg VerticalMove(int from_row, int to_row, const MoveGround& ground) {
  if (from_row == to_row) return {};
  // The move to a numbered row works in both directions, so it is the price to beat. From row 3 to
  // row 5 with a top of 1, ESC [ 5 d and ESC [ 2 B take 4 bytes each, and two line feeds win with
  // 2.
  int length = LengthOf(Counted::kCursorToRow, TerminalRow(to_row, ground));
  Vertical kind = Vertical::kToRow;
  const int distance = std::abs(to_row - from_row);
  if (to_row > from_row) {
    KeepShortest(length, kind, LengthOf(Counted::kCursorDown, distance), Vertical::kDown);
    KeepShortest(length, kind, distance * static_cast<int>(kLineFeed.size()), Vertical::kFeeds);
  } else {
    KeepShortest(length, kind, LengthOf(Counted::kCursorUp, distance), Vertical::kUp);
    if (distance == 1) KeepShortest(length, kind, kReverseIndexLength, Vertical::kReverseIndex);
  }
  return {length, kind};
}

// Printing again what the terminal shows between two cells of a row moves
// the cursor over them; only possible where it is known what it shows.
// `limit` when it would not be shorter than that.
int ReprintLength(int from_column, int to_column, int limit, const MoveGround& ground) {
  int length = 0;
  for (int column = from_column; column < to_column && length < limit; ++column) {
    const Cell& cell = ground.target_row[column - 1];
    // Returning the limit is a refusal, since KeepShortest takes only a smaller length.
    if (!cell.written) return limit;
    length += static_cast<int>((*ground.glyph_of)[cell.byte].size());
  }
  // The last glyph added can overshoot the limit, as glyphs may take several bytes.
  return std::min(length, limit);
}

HorizontalLeg HorizontalMove(int from_column, int to_column, const MoveGround& ground) {
  if (from_column == to_column) return {};
  int length = LengthOf(Counted::kCursorToColumn, to_column);
  Horizontal kind = Horizontal::kToColumn;
  if (to_column == 1) {
    KeepShortest(length, kind, kCarriageReturnLength, Horizontal::kCarriageReturn);
  }
  const int distance = std::abs(to_column - from_column);
  if (to_column < from_column) {
    KeepShortest(length, kind, LengthOf(Counted::kCursorLeft, distance), Horizontal::kLeft);
    KeepShortest(length, kind, distance * static_cast<int>(kBackspace.size()),
                 Horizontal::kBackspaces);
  } else {
    KeepShortest(length, kind, LengthOf(Counted::kCursorRight, distance), Horizontal::kRight);
    // A glyph takes at least one byte, so a distance that already reaches the best length cannot
    // win. Two ASCII cells cost 2 bytes against 4 for ESC [ 2 C, but two glyphs of 3 bytes each
    // would lose.
    if (distance < length) {
      KeepShortest(length, kind, ReprintLength(from_column, to_column, length, ground),
                   Horizontal::kReprint);
    }
  }
  return {length, kind};
}

void AppendRepeated(std::string& out, std::string_view bytes, int times) {
  for (int i = 0; i < times; ++i) out += bytes;
}

void AppendVertical(Vertical kind, int from_row, int to_row, const MoveGround& ground,
                    std::string& out) {
  const int distance = std::abs(to_row - from_row);
  switch (kind) {
    case Vertical::kNone:
      return;
    case Vertical::kToRow:
      return Append(out, Counted::kCursorToRow, TerminalRow(to_row, ground));
    case Vertical::kDown:
      return Append(out, Counted::kCursorDown, distance);
    case Vertical::kFeeds:
      return AppendRepeated(out, kLineFeed, distance);
    case Vertical::kUp:
      return Append(out, Counted::kCursorUp, distance);
    default:  // Vertical::kReverseIndex
      out += kReverseIndex;
      return;
  }
}

void AppendHorizontal(Horizontal kind, int from_column, int to_column, const MoveGround& ground,
                      std::string& out) {
  const int distance = std::abs(to_column - from_column);
  switch (kind) {
    case Horizontal::kNone:
      return;
    case Horizontal::kToColumn:
      return Append(out, Counted::kCursorToColumn, to_column);
    case Horizontal::kCarriageReturn:
      out += kCarriageReturn;
      return;
    case Horizontal::kLeft:
      return Append(out, Counted::kCursorLeft, distance);
    case Horizontal::kBackspaces:
      return AppendRepeated(out, kBackspace, distance);
    case Horizontal::kRight:
      return Append(out, Counted::kCursorRight, distance);
    default:  // Horizontal::kReprint
      // Stops before the target column: the last glyph printed leaves the cursor on the target
      // cell, which is not printed itself.
      for (int column = from_column; column < to_column; ++column) {
        out += (*ground.glyph_of)[ground.target_row[column - 1].byte];
      }
      return;
  }
}

}  // namespace

Move CheapestMove(const CursorPlace& from, Position target, const MoveGround& ground) {
  Move best;
  // An unknown position never equals the target. When they are equal, `absolute` must be cleared,
  // because its default would make AppendMove write a full cursor address.
  if (from.position == target) {
    best.absolute = false;
    return best;
  }
  best.length = CursorToLength(target.column, TerminalRow(target.row, ground));
  if (from.position) {
    const VerticalLeg vertical = VerticalMove(from.position->row, target.row, ground);
    const HorizontalLeg horizontal = HorizontalMove(from.position->column, target.column, ground);
    if (vertical.length + horizontal.length < best.length) {
      best = {vertical.length + horizontal.length, false, false, vertical.kind, horizontal.kind};
    }
  }
  // The return row counts only when the position is unknown; with neither, the absolute move is
  // all that is left. From row 5, column 70 to row 6, column 3 with a top of 1, the absolute move
  // takes 6 bytes and the direct legs 5, while carriage return, line feed and two reprinted ASCII
  // cells take 4.
  if (const std::optional<int> row =
          from.position ? std::optional(from.position->row) : from.return_row) {
    const VerticalLeg vertical = VerticalMove(*row, target.row, ground);
    const HorizontalLeg horizontal = HorizontalMove(1, target.column, ground);
    const int length = kCarriageReturnLength + vertical.length + horizontal.length;
    if (length < best.length) {
      best = {length, false, true, vertical.kind, horizontal.kind};
    }
  }
  return best;
}

void AppendMove(const Move& move, const CursorPlace& from, Position target,
                const MoveGround& ground, std::string& out) {
  if (move.absolute) return AppendCursorTo(out, target.column, TerminalRow(target.row, ground));
  int from_row = 0;
  int from_column = 1;
  if (move.from_row_start) {
    out += kCarriageReturn;
    // One of the two is set here, since CheapestMove chooses a start from column 1 only when it
    // knows the row.
    from_row = from.position ? from.position->row : *from.return_row;
  } else {
    from_row = from.position->row;
    from_column = from.position->column;
  }
  // The row must come first: reprinted glyphs are those of the target's row and would overwrite
  // another row if printed before the cursor reached it.
  AppendVertical(move.vertical, from_row, target.row, ground, out);
  AppendHorizontal(move.horizontal, from_column, target.column, ground, out);
}

}  // namespace matice::vt
