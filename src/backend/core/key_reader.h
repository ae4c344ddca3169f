// Turns key events into the bytes `ReadKey` returns: the character of a key
// that yields one, or 0 for any other key with its extended code kept as the
// pending byte for the next call. Also composes a byte typed as Alt plus
// keypad digits, on backends that report key releases.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "backend/core/key_event.h"

namespace matice {

class KeyReader {
 public:
  explicit KeyReader(bool compose_with_alt) : compose_with_alt_(compose_with_alt) {}

  // Whether releases are reported may change while the program runs: a
  // terminal's late answer can switch its keyboard protocol on.
  void set_compose_with_alt(bool compose_with_alt) { compose_with_alt_ = compose_with_alt; }

  std::optional<std::uint8_t> TakePending() { return std::exchange(pending_, std::nullopt); }

  // The byte the event delivers, if it delivers one.
  std::optional<std::uint8_t> Feed(const KeyEvent& event);

 private:
  std::optional<std::uint8_t> FeedRelease(const KeyEvent& event);
  bool Composes(const KeyEvent& event) const;
  std::uint8_t Extended(const KeyEvent& event);

  bool compose_with_alt_;
  std::optional<std::uint8_t> pending_;
  bool composing_ = false;
  std::uint8_t composed_ = 0;
};

}  // namespace matice
