/*
 * Hands out keys from the block already read, and reads another block only when none is left.
 */
#include "stream_key_source.h"

namespace matice::plain {

std::optional<KeyEvent> StreamKeySource::Next() {
  for (;;) {
    if (std::optional<KeyEvent> key = keys_.Take()) return key;
    if (!read_block_(keys_.NextBlock())) return std::nullopt;
  }
}

std::optional<KeyEvent> StreamKeySource::Arrived() {
  return keys_.Take();
}

}  // namespace matice::plain
