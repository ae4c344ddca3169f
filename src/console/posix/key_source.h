// Where key events come from: the terminal, or a stream of bytes.
#pragma once

#include <optional>

#include "console/core/key_event.h"

namespace matice::posix {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until the next key; nothing once the input has ended.
  virtual std::optional<KeyEvent> Next() = 0;
  // The next key if its bytes have all arrived, without waiting.
  virtual std::optional<KeyEvent> Arrived() = 0;
};

}  // namespace matice::posix
