#include "input_line.h"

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
  while (!UsedUp() && !IsBlank(bytes_[position_])) ++position_;
  return std::string_view(bytes_).substr(start, position_ - start);
}

void InputLine::DiscardRestOfLine() {
  while (!UsedUp()) {
    const char byte = bytes_[position_++];
    if (byte == '\n') return;
    if (byte == '\r') {
      if (!UsedUp() && bytes_[position_] == '\n') ++position_;
      return;
    }
  }
}

}  // namespace matice
