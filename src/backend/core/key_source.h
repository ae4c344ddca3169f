// Where a backend's key events come from: the terminal or the console's
// input buffer, or the bytes of a file or a pipe.
#pragma once

#include <cstddef>
#include <optional>

#include "key_event.h"

namespace matice {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until the next key; nothing once the input has ended.
  virtual std::optional<KeyEvent> Next() = 0;
  // The next key if its bytes have all arrived, without waiting.
  virtual std::optional<KeyEvent> Arrived() = 0;
  // Whether key releases are reported; on a terminal this may change once
  // it has answered late.
  virtual bool ReportsKeyReleases() const { return false; }
  // The next `byte_count` bytes were typed while the program was stopped,
  // on its terminal in the shell's line mode (POSIX job control).
  virtual void TypedWhileStopped(std::size_t /*byte_count*/) {}
};

}  // namespace matice
