#include "kitty_keyboard.h"

#include "console/vt/escape_sequences.h"
#include "escape_modes.h"
#include "fd_io.h"
#include "terminal_window.h"

namespace matice::posix {
namespace {

// The flag of the protocol that reports key releases.
constexpr int kReportEventTypes = 2;

// Popped by every signal that ends or stops the process, pushed again
// after a stop.
RegisteredMode& KittyKeysMode() {
  static RegisteredMode mode(vt::kPopKeyboardFlags, vt::kPushKeyboardFlags);
  return mode;
}

}  // namespace

bool PushKittyKeys(int out_fd, int in_fd, std::string& typed_ahead) {
  KittyKeysMode().Opened(out_fd);
  std::string bytes(vt::kPushKeyboardFlags);
  bytes += vt::kQueryKeyboardFlags;
  bytes += vt::kQueryDeviceAttributes;
  const vt::TerminalAnswers answers = AskTerminal(out_fd, in_fd, bytes, typed_ahead);
  return answers.keyboard_flags.value_or(0) & kReportEventTypes;
}

void PopKittyKeys(int out_fd, int in_fd) {
  if (!KittyKeysMode().is_open()) return;
  WriteAll(out_fd, vt::kPopKeyboardFlags);
  KittyKeysMode().Closed();
  std::string dropped;
  AskTerminal(out_fd, in_fd, vt::kQueryDeviceAttributes, dropped);
}

}  // namespace matice::posix
