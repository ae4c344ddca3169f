/*
 * Searches raw input for the first complete cursor position answer and returns its place and its
 * byte range. Each introducer found is tried in turn by ReportAt, which gives up at the first byte
 * that does not fit.
 */
#include "cursor_report.h"

#include <cctype>

namespace matice::vt {
namespace {

constexpr std::string_view kIntroducer = "\x1b[";
constexpr int kLargestCoordinate = 9999;

// Reads a decimal number at `at`, moving `at` past it.
std::optional<int> ReadNumber(std::string_view input, std::size_t& at) {
  int value = 0;
  const std::size_t start = at;
  while (at < input.size() && std::isdigit(static_cast<unsigned char>(input[at]))) {
    value = value * 10 + (input[at] - '0');
    // Checked after each digit, so the value stays far below overflow however long the run of
    // digits is.
    if (value > kLargestCoordinate) return std::nullopt;
    ++at;
  }
  if (at == start || value == 0) return std::nullopt;
  return value;
}

bool Expect(std::string_view input, std::size_t& at, char expected) {
  if (at >= input.size() || input[at] != expected) return false;
  ++at;
  return true;
}

std::optional<CursorReport> ReportAt(std::string_view input, std::size_t begin) {
  std::size_t at = begin + kIntroducer.size();
  const std::optional<int> row = ReadNumber(input, at);
  if (!row || !Expect(input, at, ';')) return std::nullopt;
  const std::optional<int> column = ReadNumber(input, at);
  if (!column || !Expect(input, at, 'R')) return std::nullopt;
  // The answer gives the row first, but Position takes the column first. For ESC [ 12 ; 5 R at
  // offset 0, the column is 5, the row 12, and `end` is 7, one past the R.
  return CursorReport{{*column, *row}, begin, at};
}

}  // namespace

std::optional<CursorReport> FindCursorReport(std::string_view input) {
  for (std::size_t begin = input.find(kIntroducer); begin != std::string_view::npos;
       begin = input.find(kIntroducer, begin + 1)) {
    if (auto report = ReportAt(input, begin)) return report;
  }
  return std::nullopt;
}

}  // namespace matice::vt
