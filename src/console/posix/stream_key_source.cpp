#include "stream_key_source.h"

namespace matice::posix {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (std::optional<KeyEvent> key = Arrived()) return key;
    buffer_.clear();
    position_ = 0;
    if (input_->Read(-1, buffer_) != Input::kArrived) return std::nullopt;
  }
}

// The keys of the block already read, and nothing more: the console writes
// what they did once they are all taken, before the next block is read, so
// a piped session costs a write per block of input, and its output never
// piles up.
std::optional<KeyEvent> StreamKeySource::Arrived() {
  while (position_ < buffer_.size()) {
    const auto byte = static_cast<std::uint8_t>(buffer_[position_++]);
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
  return std::nullopt;
}

}  // namespace matice::posix
