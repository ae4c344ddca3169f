#include "escape_sequences.h"

namespace matice::vt {
namespace {

const std::string kCsi = "\x1b[";

// A count of 1 is the default of the relative moves and may be left out.
std::string Count(int n) {
  return n == 1 ? std::string() : std::to_string(n);
}

}  // namespace

std::string CursorTo(int column, int row) {
  if (column == 1 && row == 1) return kCsi + "H";
  if (column == 1) return kCsi + std::to_string(row) + "H";
  return kCsi + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string CursorRight(int columns) {
  return kCsi + Count(columns) + "C";
}

std::string CursorLeft(int columns) {
  return kCsi + Count(columns) + "D";
}

}  // namespace matice::vt
