// Reading and writing file descriptors whole, through interruptions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace matice::posix {

// Writes all of `bytes`, waiting while the descriptor is full. Gives up
// only when the descriptor fails (a closed pipe, a full disk): false then,
// with errno telling why.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

// The same where a failure has no one to be told of: the terminal's own
// sequences (a terminal that is gone ends the session at the next read of
// its keys), or the error report on a standard error that is gone itself.
inline void WriteAllIfPossible(int fd, std::string_view bytes) {
  static_cast<void>(WriteAll(fd, bytes));
}

enum class Input { kArrived, kTimedOut, kEnded, kFailed, kWoken };

// Waits up to `timeout_ms` milliseconds (forever when negative) for input on
// `fd` and appends what is there to `into`. kEnded: the end of input.
// kFailed: the read failed (a directory, a descriptor open for writing
// only, a terminal gone), errno telling why; an interruption is no failure.
// kWoken: `wake_fd` (when not -1) became readable first.
Input ReadInput(int fd, int timeout_ms, std::string& into, int wake_fd = -1);

// Whatever `fd` has waiting now, without waiting for more.
std::string TakeWaitingInput(int fd);

// Bytes that can be waited for with a timeout: a descriptor, or in tests a
// script of bytes that arrive on a clock of the test's own.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // As ReadInput.
  virtual Input Read(int timeout_ms, std::string& into) = 0;
};

// A descriptor, and optionally a second one that wakes a wait: each time it
// does, `on_wake` is called and the wait goes on for the time that is left.
// A failed read is passed to `on_failure` (with its errno) before Read
// returns kFailed.
class DescriptorInput final : public ByteInput {
 public:
  explicit DescriptorInput(int fd, int wake_fd = -1, std::function<void()> on_wake = {},
                           std::function<void(int)> on_failure = {})
      : fd_(fd),
        wake_fd_(wake_fd),
        on_wake_(std::move(on_wake)),
        on_failure_(std::move(on_failure)) {}
  Input Read(int timeout_ms, std::string& into) override;

 private:
  int fd_;
  int wake_fd_;
  std::function<void()> on_wake_;
  std::function<void(int)> on_failure_;
};

}  // namespace matice::posix
