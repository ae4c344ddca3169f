#include "escape_sequences.h"

namespace matice::vt {
namespace {

const std::string kCsi = "\x1b[";

// A count or place of 1 is the default and may be left out.
std::string Number(int n) {
  return n == 1 ? std::string() : std::to_string(n);
}

std::string Csi(int n, char final) {
  return kCsi + Number(n) + final;
}

}  // namespace

std::string CursorTo(int column, int row) {
  if (column == 1) return Csi(row, 'H');
  return kCsi + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string CursorToRow(int row) {
  return Csi(row, 'd');
}
std::string CursorToColumn(int column) {
  return Csi(column, 'G');
}
std::string CursorUp(int rows) {
  return Csi(rows, 'A');
}
std::string CursorDown(int rows) {
  return Csi(rows, 'B');
}
std::string CursorRight(int columns) {
  return Csi(columns, 'C');
}
std::string CursorLeft(int columns) {
  return Csi(columns, 'D');
}
std::string DeleteLines(int rows) {
  return Csi(rows, 'M');
}
std::string InsertLines(int rows) {
  return Csi(rows, 'L');
}

}  // namespace matice::vt
