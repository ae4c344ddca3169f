#include "kitty_flags.h"

#include <string>

#include "backend/vt/escape_sequences.h"
#include "escape_modes.h"
#include "fd_io.h"
#include "terminal_window.h"

namespace matice::posix {
namespace {

// Popped by every signal that ends or stops the process, pushed again
// after a stop.
RegisteredMode& KittyKeysMode() {
  static RegisteredMode mode(vt::kPopKeyboardFlags, vt::kPushKeyboardFlags);
  return mode;
}

}  // namespace

void PushKittyFlags(int out_fd, vt::TerminalInput& input) {
  KittyKeysMode().Opened(out_fd);
  SendQueries(out_fd, vt::kPushKeyboardFlags, vt::Questions::kFlagsInForce, input);
}

void PopKittyFlags(int out_fd, vt::TerminalInput& input) {
  if (!KittyKeysMode().is_open()) return;
  WriteAllIfPossible(out_fd, vt::kPopKeyboardFlags);
  KittyKeysMode().Closed();
  SendQueries(out_fd, "", vt::Questions::kAttributesOnly, input);
}

}  // namespace matice::posix
