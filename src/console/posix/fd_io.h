// Reading and writing file descriptors whole, through interruptions.
#pragma once

#include <string>
#include <string_view>

namespace matice::posix {

// Writes all of `bytes`, waiting while the descriptor is full. Gives up
// only when the descriptor fails (a closed pipe, say).
void WriteAll(int fd, std::string_view bytes);

enum class Input { kArrived, kTimedOut, kEnded };

// Waits up to `timeout_ms` milliseconds (forever when negative) for input on
// `fd` and appends what is there to `into`. kEnded: end of input or an error.
Input ReadInput(int fd, int timeout_ms, std::string& into);

// Bytes that can be waited for with a timeout: a descriptor, or in tests a
// script of bytes that arrive on a clock of the test's own.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // As ReadInput.
  virtual Input Read(int timeout_ms, std::string& into) = 0;
};

class DescriptorInput final : public ByteInput {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}
  Input Read(int timeout_ms, std::string& into) override {
    return ReadInput(fd_, timeout_ms, into);
  }

 private:
  int fd_;
};

}  // namespace matice::posix
