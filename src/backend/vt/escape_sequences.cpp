/*
 * Appends control sequences that carry numbers; the bytes written must match the lengths LengthOf
 * and CursorToLength give.
 */
#include "escape_sequences.h"

#include <charconv>

namespace matice::vt {
namespace {

constexpr std::string_view kCsi = "\x1b[";

// Every number is written, 1 included.
void AppendNumber(std::string& out, int n) {
  // Holds the longest int, 11 characters with its sign, so the conversion cannot run out of room.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

void Append(std::string& out, Counted sequence, int n) {
  out += kCsi;
  if (n != 1) AppendNumber(out, n);
  out += static_cast<char>(sequence);
}

void AppendCursorTo(std::string& out, int column, int row) {
  out += kCsi;
  if (column == 1) {
    if (row != 1) AppendNumber(out, row);
  } else {
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
  }
  out += 'H';
}

}  // namespace matice::vt
