#include "stream_key_source.h"

#include "handle_io.h"

namespace matice::windows {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (position_ == buffer_.size()) {
      buffer_.clear();
      position_ = 0;
      if (!ReadSome(input_, buffer_)) return std::nullopt;
    }
    const auto byte = static_cast<std::uint8_t>(buffer_[position_++]);
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
}

// Only from the bytes already read: reading a pipe or a file again could
// wait.
std::optional<KeyEvent> StreamKeySource::Arrived() {
  while (position_ < buffer_.size()) {
    const auto byte = static_cast<std::uint8_t>(buffer_[position_++]);
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
  return std::nullopt;
}

}  // namespace matice::windows
