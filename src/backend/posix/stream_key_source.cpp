/*
 * Hands out buffered keys, reading another block only once none is left.
 */
#include "stream_key_source.h"

namespace matice::posix {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (std::optional<KeyEvent> key = keys_.Take()) return key;
    if (input_->Read(-1, keys_.NextBlock()) != Input::kArrived) return std::nullopt;
  }
}

// Never reads, so it cannot wait for input.
std::optional<KeyEvent> StreamKeySource::Arrived() {
  return keys_.Take();
}

}  // namespace matice::posix
