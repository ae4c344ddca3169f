// The rows of the key decoders' tables: the bytes, whether more may follow,
// and the step the decoder should take on them. Shared by the classic
// decoder's tests and the kitty protocol's, which decode into the same events.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "backend/core/key_event.h"
#include "backend/vt/key_decoder.h"

namespace matice::vt::decode_rows {

using Kind = DecodeStep::Kind;

inline constexpr std::uint8_t kAlt = kLeftAlt;
inline constexpr MoreBytes kMayCome = MoreBytes::kMayCome;
inline constexpr MoreBytes kNoMore = MoreBytes::kDidNotCome;

// The scan code of F1..F12.
constexpr std::uint8_t F(int n) {
  return n <= 10 ? 58 + n : 76 + n;
}

inline KeyEvent Char(std::uint8_t character, std::uint8_t scan, std::uint8_t modifiers = 0) {
  return KeyEvent{.character = character, .scan_code = scan, .modifiers = modifiers};
}
inline KeyEvent Grey(std::uint8_t scan, std::uint8_t modifiers = 0) {
  return KeyEvent{.scan_code = scan, .enhanced = true, .modifiers = modifiers};
}
inline KeyEvent Plain(std::uint8_t scan, std::uint8_t modifiers = 0) {
  return KeyEvent{.scan_code = scan, .modifiers = modifiers};
}

struct Case {
  std::string name;
  std::string bytes;
  MoreBytes more;
  Kind kind;
  KeyEvent event;
  std::size_t length;
};

// Test names in the listing, rather than the bytes of the row.
inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// A key made of all the bytes.
inline Case Key(std::string name, std::string bytes, KeyEvent event) {
  const std::size_t length = bytes.size();
  return {std::move(name), std::move(bytes), kMayCome, Kind::kKey, event, length};
}
// A key made of the first `length` bytes.
inline Case KeyOf(std::string name, std::string bytes, KeyEvent event, std::size_t length,
                  MoreBytes more = kMayCome) {
  return {std::move(name), std::move(bytes), more, Kind::kKey, event, length};
}
inline Case NeedMore(std::string name, std::string bytes) {
  return {std::move(name), std::move(bytes), kMayCome, Kind::kNeedMore, {}, 0};
}
// All the bytes passed over as no key.
inline Case Ignored(std::string name, std::string bytes, MoreBytes more = kMayCome) {
  const std::size_t length = bytes.size();
  return {std::move(name), std::move(bytes), more, Kind::kIgnored, {}, length};
}
// The first `length` bytes passed over as no key.
inline Case IgnoredOf(std::string name, std::string bytes, std::size_t length,
                      MoreBytes more = kMayCome) {
  return {std::move(name), std::move(bytes), more, Kind::kIgnored, {}, length};
}

}  // namespace matice::vt::decode_rows
