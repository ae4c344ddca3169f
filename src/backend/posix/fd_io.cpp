#include "fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "clock.h"

namespace matice::posix {
namespace {

constexpr std::size_t kReadChunk = 4096;

enum class Waited { kReady, kTimedOut, kWoken };

int RemainingMs(int timeout_ms, std::int64_t deadline) {
  if (timeout_ms < 0) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, deadline - MonotonicMs()));
}

// Waits for `events` on `fd`, or for `wake_fd` to become readable. The
// descriptors are always looked at once, however little of the timeout is
// left: a zero timeout asks what is there now, even when the clock passes
// a millisecond between the deadline and the look (slow machines,
// emulators).
Waited Wait(int fd, short events, int timeout_ms, int wake_fd = -1) {
  const std::int64_t deadline = MonotonicMs() + timeout_ms;
  int remaining = timeout_ms < 0 ? -1 : timeout_ms;
  for (;;) {
    pollfd watched[2] = {{fd, events, 0}, {wake_fd, POLLIN, 0}};
    const int ready = poll(watched, wake_fd < 0 ? 1 : 2, remaining);
    if (ready > 0 && wake_fd >= 0 && (watched[1].revents & POLLIN) != 0) return Waited::kWoken;
    if (ready > 0) return Waited::kReady;
    if (ready == 0) return Waited::kTimedOut;
    if (errno != EINTR && errno != EAGAIN) return Waited::kReady;  // let the read report it
    remaining = RemainingMs(timeout_ms, deadline);
  }
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      Wait(fd, POLLOUT, -1);
    } else if (written < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

Input ReadInput(int fd, int timeout_ms, std::string& into, int wake_fd) {
  for (;;) {
    switch (Wait(fd, POLLIN, timeout_ms, wake_fd)) {
      case Waited::kTimedOut:
        return Input::kTimedOut;
      case Waited::kWoken:
        return Input::kWoken;
      case Waited::kReady:
        break;
    }
    char chunk[kReadChunk];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      into.append(chunk, static_cast<std::size_t>(got));
      return Input::kArrived;
    }
    if (got == 0) return Input::kEnded;
    if (errno != EINTR && errno != EAGAIN) return Input::kFailed;
  }
}

std::string TakeWaitingInput(int fd) {
  std::string waiting;
  while (ReadInput(fd, 0, waiting) == Input::kArrived) {
  }
  return waiting;
}

Input DescriptorInput::Read(int timeout_ms, std::string& into) {
  const std::int64_t deadline = MonotonicMs() + timeout_ms;
  for (;;) {
    const Input got = ReadInput(fd_, RemainingMs(timeout_ms, deadline), into, wake_fd_);
    if (got == Input::kFailed && on_failure_) on_failure_(errno);
    if (got != Input::kWoken) return got;
    if (on_wake_) on_wake_();
  }
}

}  // namespace matice::posix
