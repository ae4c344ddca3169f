#include "stream_key_source.h"

namespace matice::posix {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (position_ == buffer_.size()) {
      buffer_.clear();
      position_ = 0;
      if (before_read_) before_read_();
      if (input_->Read(-1, buffer_) != Input::kArrived) return std::nullopt;
    }
    const auto byte = static_cast<std::uint8_t>(buffer_[position_++]);
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
}

}  // namespace matice::posix
