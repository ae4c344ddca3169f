/*
 * Turns each input byte into a key, with CR LF giving one Enter. The CR flag outlives a block, so
 * a CR that ends one block still swallows an LF that starts the next.
 */
#include "stream_keys.h"

#include <utility>

#include "backend/core/control_bytes.h"
#include "backend/vt/character_keys.h"

namespace matice::plain {

std::optional<KeyEvent> StreamKeys::Take(std::uint8_t byte) {
  const bool after_carriage_return =
      std::exchange(after_carriage_return_, byte == control::kCarriageReturn);
  if (byte == control::kLineFeed) {
    if (after_carriage_return) return std::nullopt;
    return vt::CharacterKey(control::kCarriageReturn);
  }
  return vt::CharacterKey(byte);
}

std::string& StreamKeyBlocks::NextBlock() {
  block_.clear();
  position_ = 0;
  return block_;
}

std::optional<KeyEvent> StreamKeyBlocks::Take() {
  while (position_ < block_.size()) {
    const auto byte = static_cast<std::uint8_t>(block_[position_++]);
    // An LF after a CR gives no key, so the loop goes on to the next byte rather than report the
    // block as used up.
    if (std::optional<KeyEvent> key = keys_.Take(byte)) return key;
  }
  return std::nullopt;
}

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
