// The cheapest way a VT terminal offers to take its cursor to a cell: an
// absolute move, or a move to the row and then to the column, either from
// the cursor or, after a carriage return, from its row's start. Each leg is
// the shortest of its sequences: a counted move, line feeds, a reverse
// index, backspaces, or the glyphs on the way printed again. Line feeds are
// only taken to rows on the terminal, so they never scroll it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/core/screen.h"
#include "glyphs.h"

namespace matice::vt {

// Where the terminal's cursor is, as far as it is known.
struct CursorPlace {
  std::optional<Position> position;
  // After a glyph in the terminal's last column, the deferred wrap leaves
  // the cursor's place unsure; a carriage return takes it to this row's start.
  std::optional<int> return_row;

  bool operator==(const CursorPlace&) const = default;
};

// What a move may use besides the cursor: the window's row on the
// terminal's top row, as the sequences count the terminal's rows; and the
// target's row as the terminal shows it, whose glyphs a move may print
// again to step over them (`target_row` holds its cells from column 1).
struct MoveGround {
  int top = 1;
  const Cell* target_row = nullptr;
  const GlyphTable* glyph_of = nullptr;
};

enum class Vertical : std::uint8_t { kNone, kToRow, kDown, kFeeds, kUp, kReverseIndex };
enum class Horizontal : std::uint8_t {
  kNone,
  kToColumn,
  kCarriageReturn,
  kLeft,
  kBackspaces,
  kRight,
  kReprint,
};

// One way of moving the cursor, and how many bytes it takes.
struct Move {
  int length = 0;
  bool absolute = true;
  bool from_row_start = false;
  Vertical vertical = Vertical::kNone;
  Horizontal horizontal = Horizontal::kNone;
};

Move CheapestMove(const CursorPlace& from, Position target, const MoveGround& ground);
// Appends the `length` bytes of `move`, found by CheapestMove for the same
// place, target and ground.
void AppendMove(const Move& move, const CursorPlace& from, Position target,
                const MoveGround& ground, std::string& out);

}  // namespace matice::vt
