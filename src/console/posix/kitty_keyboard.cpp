#include "kitty_keyboard.h"

#include <cstdint>
#include <string>

#include "clock.h"
#include "console/vt/escape_sequences.h"
#include "console/vt/terminal_answers.h"
#include "fd_io.h"
#include "terminal_mode.h"

namespace matice::posix {
namespace {

// As long as the start-up waits for the terminal's answers.
constexpr int kAnswerWaitMs = 200;

}  // namespace

void PushKittyKeys(int out_fd) {
  WriteAll(out_fd, vt::kPushKeyboardFlags);
  RegisterModeClosing(out_fd, vt::kPopKeyboardFlags);
}

void PopKittyKeys(int out_fd, int in_fd) {
  RegisterModeClosing(out_fd, "");
  std::string bytes(vt::kPopKeyboardFlags);
  bytes += vt::kQueryDeviceAttributes;
  WriteAll(out_fd, bytes);
  std::string input;
  const std::int64_t deadline = MonotonicMs() + kAnswerWaitMs;
  for (std::int64_t left = kAnswerWaitMs; left > 0; left = deadline - MonotonicMs()) {
    if (ReadInput(in_fd, static_cast<int>(left), input) != Input::kArrived) return;
    if (vt::ReadTerminalAnswers(input).complete) return;
  }
}

}  // namespace matice::posix
