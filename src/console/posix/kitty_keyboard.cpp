#include "kitty_keyboard.h"

#include <cstdint>
#include <string>

#include "clock.h"
#include "console/vt/escape_sequences.h"
#include "console/vt/terminal_answers.h"
#include "fd_io.h"
#include "terminal_modes.h"

namespace matice::posix {
namespace {

// As long as the start-up waits for the terminal's answers.
constexpr int kAnswerWaitMs = 200;

// Popped by every signal that ends or stops the process, pushed again
// after a stop.
RegisteredMode& KittyKeysMode() {
  static RegisteredMode mode(vt::kPopKeyboardFlags, vt::kPushKeyboardFlags);
  return mode;
}

}  // namespace

void PushKittyKeys(int out_fd) {
  KittyKeysMode().Opened(out_fd);
  WriteAll(out_fd, vt::kPushKeyboardFlags);
}

void PopKittyKeys(int out_fd, int in_fd) {
  if (!KittyKeysMode().is_open()) return;
  std::string bytes(vt::kPopKeyboardFlags);
  bytes += vt::kQueryDeviceAttributes;
  WriteAll(out_fd, bytes);
  KittyKeysMode().Closed();
  std::string input;
  const std::int64_t deadline = MonotonicMs() + kAnswerWaitMs;
  for (std::int64_t left = kAnswerWaitMs; left > 0; left = deadline - MonotonicMs()) {
    const Input got = ReadInput(in_fd, static_cast<int>(left), input);
    if (got == Input::kTimedOut || got == Input::kEnded) return;
    if (vt::ReadTerminalAnswers(input).complete) return;
  }
}

}  // namespace matice::posix
