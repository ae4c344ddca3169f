#include "input_line.h"

#include <algorithm>
#include <utility>

namespace matice {
namespace {

bool IsBlank(char byte) {
  return static_cast<unsigned char>(byte) <= 32;
}

}  // namespace

void InputLine::Refill(std::string line) {
  bytes_ = std::move(line);
  position_ = 0;
}

bool InputLine::SkipBlanks() {
  while (!UsedUp() && IsBlank(bytes_[position_])) ++position_;
  return !UsedUp();
}

std::string_view InputLine::TakeToken() {
  const std::size_t start = position_;
  // The line's CR LF ends the last token (as would the string's closing
  // null, which is blank too).
  while (!IsBlank(bytes_[position_])) ++position_;
  return std::string_view(bytes_).substr(start, position_ - start);
}

void InputLine::DiscardRestOfLine() {
  position_ = std::min(bytes_.find('\n', position_), bytes_.size()) + 1;
}

}  // namespace matice
