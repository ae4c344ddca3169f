// Key events from the console's input buffer.
#pragma once

#include <windows.h>

#include <optional>

#include "backend/core/key_event.h"
#include "backend/core/key_source.h"

namespace matice::windows {

// Waits for the next key event, looking every millisecond; mouse, focus,
// menu and window-size events are dropped. Nothing when the input buffer
// can no longer be read.
std::optional<KeyEvent> NextConsoleKeyEvent(HANDLE input);
// The next key event already in the input buffer, without waiting; the
// other events before it are dropped.
std::optional<KeyEvent> ArrivedConsoleKeyEvent(HANDLE input);

// The keys of the console, releases included.
class ConsoleKeySource final : public KeySource {
 public:
  explicit ConsoleKeySource(HANDLE input) : input_(input) {}

  std::optional<KeyEvent> Next() override { return NextConsoleKeyEvent(input_); }
  std::optional<KeyEvent> Arrived() override { return ArrivedConsoleKeyEvent(input_); }
  bool ReportsKeyReleases() const override { return true; }

 private:
  HANDLE input_;
};

}  // namespace matice::windows
