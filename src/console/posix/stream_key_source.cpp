#include "stream_key_source.h"

namespace matice::posix {

std::optional<KeyEvent> StreamKeySource::Next() {
  return NextKey(-1);
}

// The end of the input is left for Next to find.
std::optional<KeyEvent> StreamKeySource::Arrived() {
  return NextKey(0);
}

std::optional<KeyEvent> StreamKeySource::NextKey(int timeout_ms) {
  for (;;) {
    if (position_ == buffer_.size()) {
      buffer_.clear();
      position_ = 0;
      if (input_->Read(timeout_ms, buffer_) != Input::kArrived) return std::nullopt;
    }
    const auto byte = static_cast<std::uint8_t>(buffer_[position_++]);
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
}

}  // namespace matice::posix
