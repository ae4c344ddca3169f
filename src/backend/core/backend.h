// What the console layer needs from a platform: somewhere to place its
// output, key events, a millisecond clock, a standard error stream and a way
// to end the process. The POSIX backend (a terminal, or the plain streams of
// a scripted session), the Windows console, the web page and the tests'
// scripted backend each implement it; the console operations above it are
// the same everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "key_event.h"

namespace matice {

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Output bytes of the layer and of the line editor's echo, to be placed as
  // the cell model places them.
  virtual void Write(std::string_view bytes) = 0;
  // Blanks the window and puts the cursor into its top-left cell.
  virtual void Clear() = 0;
  // Brings the visible screen up to date; called before every wait for a key
  // and before the process ends, not between keys that have already arrived.
  virtual void Flush() = 0;

  // Blocks until the next key event; nothing when the input has ended.
  virtual std::optional<KeyEvent> NextKeyEvent() = 0;
  // The next key event if it has already arrived, without waiting, so that
  // keys that come together (a paste, keys typed ahead) are all handled
  // before the screen is written once. A backend that cannot tell gives
  // nothing: the screen is then brought up to date before every key.
  virtual std::optional<KeyEvent> ArrivedKeyEvent() { return std::nullopt; }
  // Whether key releases are reported; Alt composition on the keypad needs them.
  virtual bool ReportsKeyReleases() const = 0;

  // Milliseconds since the system started, low 32 bits.
  virtual std::uint32_t TickCount() = 0;

  // Writes to the standard error stream, not through the cell model.
  virtual void WriteError(std::string_view text) = 0;
  // Flushes, restores the terminal and ends the process with `status`.
  [[noreturn]] virtual void Exit(int status) = 0;
};

}  // namespace matice
