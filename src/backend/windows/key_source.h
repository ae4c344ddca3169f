// Where key events come from: the console's input buffer, or the bytes of
// a file or a pipe.
#pragma once

#include <optional>

#include "backend/core/key_event.h"

namespace matice::windows {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Blocks until the next key event; nothing once the input has ended.
  virtual std::optional<KeyEvent> Next() = 0;
  // The next key if it has already arrived, without waiting.
  virtual std::optional<KeyEvent> Arrived() = 0;
  // Whether key releases come too, as only the console reports them.
  virtual bool ReportsKeyReleases() const = 0;
};

}  // namespace matice::windows
