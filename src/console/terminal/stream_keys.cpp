#include "stream_keys.h"

#include <utility>

#include "character_keys.h"

namespace matice::terminal {
namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

std::optional<KeyEvent> StreamKeys::Take(std::uint8_t byte) {
  const bool after_carriage_return = std::exchange(after_carriage_return_, byte == kCarriageReturn);
  if (byte == kLineFeed) {
    if (after_carriage_return) return std::nullopt;
    return CharacterKey(kCarriageReturn);
  }
  return CharacterKey(byte);
}

}  // namespace matice::terminal
