/*
 * Writing tries first and polls only when the descriptor is full, while reading polls before each
 * attempt; both share one wait that resumes after signals.
 */
#include "fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "clock.h"

namespace matice::posix {
namespace {

constexpr std::size_t kReadChunk = 4096;

// Waits for `events` on `fd`; false when the time ran out.
bool Wait(int fd, short events, int timeout_ms) {
  const std::int64_t deadline = MonotonicMs() + timeout_ms;
  for (;;) {
    // Worked out anew on each pass, so a signal 30 ms into a 100 ms wait leaves 70, not another
    // 100.
    const int remaining = timeout_ms < 0 ? -1 : static_cast<int>(deadline - MonotonicMs());
    if (timeout_ms >= 0 && remaining < 0) return false;
    pollfd watched{fd, events, 0};
    const int ready = poll(&watched, 1, remaining);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR && errno != EAGAIN) return true;  // let the read report it
  }
}

}  // namespace

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      // A write may take only part: if 4 of 10 bytes went out, the next pass offers the other 6.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      Wait(fd, POLLOUT, -1);
    } else if (written < 0 && errno != EINTR) {
      return;
    }
  }
}

Input ReadInput(int fd, int timeout_ms, std::string& into) {
  for (;;) {
    if (!Wait(fd, POLLIN, timeout_ms)) return Input::kTimedOut;
    char chunk[kReadChunk];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) {
      into.append(chunk, static_cast<std::size_t>(got));
      return Input::kArrived;
    }
    if (got == 0) return Input::kEnded;
    // An interrupted or empty-handed read goes back to waiting, with `into` untouched.
    if (errno != EINTR && errno != EAGAIN) return Input::kEnded;
  }
}

}  // namespace matice::posix
