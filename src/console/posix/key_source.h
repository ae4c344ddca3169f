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
  // Input was read ahead that Next has yet to take, as a stream's keys are
  // read in blocks: no one is waiting for the output of the keys before it.
  virtual bool HasBytesRead() const { return false; }
};

}  // namespace matice::posix
