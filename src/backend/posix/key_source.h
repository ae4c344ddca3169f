// Where key events come from: the terminal, or a stream of bytes.
#pragma once

#include <cstddef>
#include <optional>

#include "backend/core/key_event.h"

namespace matice::posix {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until the next key; nothing once the input has ended.
  virtual std::optional<KeyEvent> Next() = 0;
  // The next key if its bytes have all arrived, without waiting.
  virtual std::optional<KeyEvent> Arrived() = 0;
  // Whether key releases are reported; this may change once the terminal
  // has answered late.
  virtual bool ReportsKeyReleases() const { return false; }
  // The next `byte_count` bytes were typed while the program was stopped,
  // on its terminal in the shell's line mode.
  virtual void TypedWhileStopped(std::size_t /*byte_count*/) {}
};

}  // namespace matice::posix
