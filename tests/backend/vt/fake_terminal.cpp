/*
 * Interprets a renderer's output byte by byte and keeps the screen it would produce. Receive()
 * hands control bytes to Control() and the rest to Glyph(); escape sequences go on through
 * Sequence() to Perform(), which moves the cursor or edits the cells. All of them share the
 * cursor, the row-by-row cell array and the deferred wrap flag. Input that is not understood is
 * added to the faults and passed over, so a test can go on and look at them afterwards.
 */
#include "fake_terminal.h"

#include <algorithm>
#include <charconv>

namespace matice::vt::testing {
namespace {

// An empty field counts as 0, and so does one that does not start with a number: "3;" gives {3, 0}
// and "" gives {0}. The loop runs while `start` is at most the size, so that an empty last field
// is counted too.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    const std::size_t end = std::min(parameters.find(';', start), parameters.size());
    int value = 0;
    std::from_chars(parameters.data() + start, parameters.data() + end, value);
    numbers.push_back(value);
    start = end + 1;
  }
  return numbers;
}

// A missing number and a 0 both mean the default, so a bare CSI H goes to column 1 of row 1.
int NumberOr(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] != 0 ? numbers[i] : fallback;
}

// Returns 0 for a byte that cannot start a character, such as a continuation byte.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  return 0;
}

// How many cells `rows` rows of `width` hold, as a distance between cells.
std::ptrdiff_t CellsOfRows(int rows, int width) {
  return std::ptrdiff_t{rows} * width;
}

}  // namespace

FakeTerminal::FakeTerminal(int width, int height, Position cursor, std::string_view initial_glyph)
    : width_(width),
      height_(height),
      cursor_(cursor),
      cells_(static_cast<std::size_t>(CellsOfRows(height, width)), std::string(initial_glyph)) {}

// Faults, the scroll count and the modes are kept; only the cells, the cursor and the deferred
// wrap change.
void FakeTerminal::Resize(int width, int height, std::string_view glyph) {
  width_ = width;
  height_ = height;
  cells_.assign(static_cast<std::size_t>(CellsOfRows(height, width)), std::string(glyph));
  cursor_ = {std::min(cursor_.column, width), std::min(cursor_.row, height)};
  pending_wrap_ = false;
}

// Columns and rows count from 1 and the cells lie row after row: in a width of 6, column 3 of row
// 2 is index 8.
const std::string& FakeTerminal::glyph(int column, int row) const {
  return cells_[static_cast<std::size_t>((row - 1) * width_ + column - 1)];
}

std::string& FakeTerminal::cell(int column, int row) {
  return cells_[static_cast<std::size_t>((row - 1) * width_ + column - 1)];
}

// Each handler returns the index after the bytes it used, which is always past `at`, so the loop
// ends. Nothing is carried over to the next call: a sequence or a character split between two
// calls is a fault.
void FakeTerminal::Receive(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x20 || byte == 0x7f) {
      at = Control(bytes, at);
    } else {
      at = Glyph(bytes, at);
    }
  }
}

std::size_t FakeTerminal::Control(std::string_view bytes, std::size_t at) {
  switch (bytes[at]) {
    case '\x1b':
      return Sequence(bytes, at);
    case '\r':
      cursor_.column = 1;
      pending_wrap_ = false;
      break;
    case '\n':
      LineFeedOnce();
      pending_wrap_ = false;
      break;
    case '\b':
      // xterm leaves the deferred wrap in place on the last column; a
      // renderer must not rely on either behaviour.
      if (pending_wrap_) faults_.push_back("backspace in the deferred wrap");
      if (cursor_.column > 1) --cursor_.column;
      break;
    default:
      faults_.push_back("control byte " + std::to_string(bytes[at]));
  }
  return at + 1;
}

std::size_t FakeTerminal::Sequence(std::string_view bytes, std::size_t at) {
  if (at + 1 < bytes.size() && bytes[at + 1] == 'M') {
    ReverseIndex();
    return at + 2;
  }
  if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
    faults_.push_back("ESC without [ or M");
    // Only the ESC is passed over; the byte after it is then read on its own.
    return at + 1;
  }
  std::size_t end = at + 2;
  // The first byte that is no digit, semicolon or question mark is taken as the final byte.
  while (end < bytes.size() &&
         ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';' || bytes[end] == '?')) {
    ++end;
  }
  if (end == bytes.size()) {
    faults_.push_back("sequence cut off");
    return end;
  }
  Perform(bytes.substr(at + 2, end - at - 2), bytes[end]);
  return end + 1;
}

void FakeTerminal::Perform(std::string_view parameters, char final) {
  const std::vector<int> numbers = Numbers(parameters);
  // A mode change returns here, before the deferred wrap is cleared at the end.
  if (!parameters.empty() && parameters[0] == '?') {
    if (final == 'h' || final == 'l') return Mode(parameters.substr(1), final == 'h');
  }
  switch (final) {
    case 'H':
      // The row comes first in the parameters and the column first in Position: 3;4 moves to
      // column 4 of row 3. Numbers past the edge stop at the edge.
      cursor_ = {std::min(NumberOr(numbers, 1, 1), width_),
                 std::min(NumberOr(numbers, 0, 1), height_)};
      break;
    case 'd':
      cursor_.row = std::min(NumberOr(numbers, 0, 1), height_);
      break;
    case 'G':
      cursor_.column = std::min(NumberOr(numbers, 0, 1), width_);
      break;
    case 'A':
      cursor_.row = std::max(cursor_.row - NumberOr(numbers, 0, 1), 1);
      break;
    case 'B':
      cursor_.row = std::min(cursor_.row + NumberOr(numbers, 0, 1), height_);
      break;
    case 'L':
      MoveRowsDown(cursor_.row, NumberOr(numbers, 0, 1));
      cursor_.column = 1;
      break;
    case 'M':
      MoveRowsUp(cursor_.row, NumberOr(numbers, 0, 1));
      cursor_.column = 1;
      break;
    case 'C':
      cursor_.column = std::min(cursor_.column + NumberOr(numbers, 0, 1), width_);
      break;
    case 'D':
      cursor_.column = std::max(cursor_.column - NumberOr(numbers, 0, 1), 1);
      break;
    case 'K':
      if (parameters.empty())
        EraseFrom(cursor_.column, cursor_.row, cursor_.row);
      else
        faults_.push_back("EL " + std::string(parameters));
      break;
    case 'J':
      if (parameters.empty())
        EraseFrom(cursor_.column, cursor_.row, height_);
      else
        faults_.push_back("ED " + std::string(parameters));
      break;
    default:
      faults_.push_back(std::string("CSI ") + std::string(parameters) + final);
      // An unknown sequence leaves the deferred wrap as it was.
      return;
  }
  pending_wrap_ = false;
}

void FakeTerminal::Mode(std::string_view parameters, bool set) {
  if (parameters == "7") {
    auto_wrap_ = set;
  } else if (parameters == "2026") {
    // Synchronized output starts off, so setting it twice or resetting it before it was set is a
    // fault.
    if (synchronized_ == set) faults_.push_back("synchronized output nested or unbalanced");
    synchronized_ = set;
  } else {
    faults_.push_back("mode " + std::string(parameters));
  }
}

std::size_t FakeTerminal::Glyph(std::string_view bytes, std::size_t at) {
  const std::size_t length = Utf8Length(static_cast<unsigned char>(bytes[at]));
  if (length == 0 || at + length > bytes.size()) {
    faults_.push_back("broken UTF-8");
    return at + 1;
  }
  Print(std::string(bytes.substr(at, length)));
  return at + length;
}

// xterm's deferred wrap: printing in the last column leaves the cursor there
// until the next glyph, which goes to the next row first.
void FakeTerminal::Print(std::string glyph) {
  // In a width of 6 the sixth glyph leaves the cursor in column 6 with the wrap pending, and the
  // seventh goes to column 1 of the next row. With auto wrap off, further glyphs overwrite the
  // last column.
  if (pending_wrap_ && auto_wrap_) {
    cursor_.column = 1;
    LineFeedOnce();
  }
  pending_wrap_ = false;
  cell(cursor_.column, cursor_.row) = std::move(glyph);
  if (cursor_.column < width_) {
    ++cursor_.column;
  } else if (auto_wrap_) {
    pending_wrap_ = true;
  }
}

void FakeTerminal::LineFeedOnce() {
  if (cursor_.row < height_) {
    ++cursor_.row;
  } else {
    ScrollUp();
  }
}

// Only this path counts a scroll; deleting lines calls MoveRowsUp() directly and is not counted.
void FakeTerminal::ScrollUp() {
  MoveRowsUp(1, 1);
  ++scrolls_;
}

void FakeTerminal::ReverseIndex() {
  pending_wrap_ = false;
  if (cursor_.row > 1) {
    --cursor_.row;
  } else {
    // On the top row the cursor stays and the screen moves down instead, which does not add to
    // scrolls_.
    MoveRowsDown(1, 1);
  }
}

// Blanks are assigned as a char: assigning the literal " " makes GCC 12 at
// -O3 report a false overlap (-Wrestrict) inside std::string.

// The rows from `row` down move up `count` rows; blank rows come in at the bottom.
void FakeTerminal::MoveRowsUp(int row, int count) {
  // Keeps the iterators below inside the array: at row 3 of 4, a count of 5 becomes 2 and both
  // rows are blanked.
  count = std::min(count, height_ - row + 1);
  const auto first = cells_.begin() + CellsOfRows(row - 1, width_);
  std::move(first + CellsOfRows(count, width_), cells_.end(), first);
  std::fill(cells_.end() - CellsOfRows(count, width_), cells_.end(), ' ');
}

// The rows from `row` down move down `count` rows; those pushed past the
// bottom are lost, and blank rows come in at `row`.
void FakeTerminal::MoveRowsDown(int row, int count) {
  count = std::min(count, height_ - row + 1);
  const auto first = cells_.begin() + CellsOfRows(row - 1, width_);
  // Source and destination overlap with the destination later, so the copy must run from the end;
  // a forward one would overwrite cells not yet moved.
  std::move_backward(first, cells_.end() - CellsOfRows(count, width_), cells_.end());
  std::fill(first, first + CellsOfRows(count, width_), ' ');
}

// `end_row` is included. The first row is blanked from `column` on, the rows after it from column
// 1, and the cursor does not move.
void FakeTerminal::EraseFrom(int column, int row, int end_row) {
  for (int r = row; r <= end_row; ++r) {
    for (int c = (r == row ? column : 1); c <= width_; ++c) cell(c, r) = ' ';
  }
}

}  // namespace matice::vt::testing
