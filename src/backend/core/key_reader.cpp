/*
 * Sorts key events into nothing, one byte, or 0 with an extended code held in `pending_` for
 * `TakePending`; digits typed under Alt build up in `composed_` until Alt is released.
 */
#include "key_reader.h"

#include "backend/core/pc_keyboard.h"

namespace matice {
namespace {

constexpr std::uint8_t kAltKeys = kLeftAlt | kRightAlt;

}  // namespace

std::optional<std::uint8_t> KeyReader::Feed(const KeyEvent& event) {
  if (!event.down) return FeedRelease(event);
  if (pc::IsModifierKey(event.scan_code)) return std::nullopt;
  if (Composes(event)) {
    composing_ = true;
    // The sum wraps at 256: digits 3, 0, 0 make 300 and leave 44.
    composed_ = static_cast<std::uint8_t>(composed_ * 10 + pc::KeypadDigit(event.scan_code));
    return std::nullopt;
  }
  // Right Alt does not rule the character out, so symbols typed with AltGr arrive as plain bytes.
  const bool plain_character =
      event.character != 0 && !event.enhanced && !(event.modifiers & kLeftAlt);
  if (plain_character) return event.character;
  return Extended(event);
}

// Only the release of Alt counts, and only when it completes a composition.
std::optional<std::uint8_t> KeyReader::FeedRelease(const KeyEvent& event) {
  if (event.scan_code != pc::kAltKey || !composing_) return std::nullopt;
  composing_ = false;
  const std::uint8_t byte = std::exchange(composed_, 0);
  if (byte == 0) return std::nullopt;
  return byte;
}

bool KeyReader::Composes(const KeyEvent& event) const {
  return compose_with_alt_ && (event.modifiers & kAltKeys) && pc::KeypadDigit(event.scan_code) >= 0;
}

std::uint8_t KeyReader::Extended(const KeyEvent& event) {
  pending_ = pc::ExtendedCode(event);
  return 0;
}

}  // namespace matice
