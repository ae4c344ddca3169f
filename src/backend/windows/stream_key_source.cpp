/*
 * Hands out keys already held in keys_; only Next reads input_, and only once none is left.
 */
#include "stream_key_source.h"

#include "handle_io.h"

namespace matice::windows {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (std::optional<KeyEvent> key = keys_.Take()) return key;
    if (!ReadSome(input_, keys_.NextBlock())) return std::nullopt;
  }
}

std::optional<KeyEvent> StreamKeySource::Arrived() {
  return keys_.Take();
}

}  // namespace matice::windows
