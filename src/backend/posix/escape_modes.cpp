#include "escape_modes.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "fd_io.h"

namespace matice::posix {

namespace {
constexpr char kCancel = '\x18';
constexpr int kStalledOutputMs = 1000;
}  // namespace

// Plain bytes and flags only, so that a signal handler can read a slot
// while the main flow is anywhere.
class TerminalModeSlot {
 public:
  void Set(std::string_view close_bytes, std::string_view reopen_bytes) {
    Copy(close_bytes, close_, close_length_);
    Copy(reopen_bytes, reopen_, reopen_length_);
  }
  // Opened anew, by the caller's own bytes: nothing to reopen.
  void Open(int fd) {
    fd_ = fd;
    closed_for_stop_ = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    open_ = 1;
  }
  void Close() {
    open_ = 0;
    closed_for_stop_ = 0;
  }
  bool is_open() const { return open_ != 0; }
  int fd() const { return fd_; }
  std::string_view close_bytes() const { return {close_, close_length_}; }
  std::string_view reopen_bytes() const { return {reopen_, reopen_length_}; }
  // Whether the closing bytes reached the terminal at a stop, so that a
  // continue is to open the mode again: one whose closing did not is still
  // open there, and one that is closed already is not closed again.
  void ClosedForStop(bool closed) { closed_for_stop_ = closed ? 1 : 0; }
  bool closed_for_stop() const { return closed_for_stop_ != 0; }
  // Open on the terminal and still to be closed there.
  bool to_close() const { return is_open() && !closed_for_stop(); }

 private:
  static void Copy(std::string_view bytes, char* into, std::size_t& length) {
    if (bytes.size() > kMaxModeBytes) std::abort();  // a programming error
    std::copy(bytes.begin(), bytes.end(), into);
    length = bytes.size();
  }
  char close_[kMaxModeBytes] = {};
  char reopen_[kMaxModeBytes] = {};
  std::size_t close_length_ = 0;
  std::size_t reopen_length_ = 0;
  volatile sig_atomic_t fd_ = -1;
  volatile sig_atomic_t open_ = 0;
  volatile sig_atomic_t closed_for_stop_ = 0;
};

namespace {

std::array<TerminalModeSlot, kMaxModes> slots;
std::size_t slots_used = 0;

// Opened in order, so closing runs backwards: the latest mode is undone
// first, as a stack of terminal modes expects.
TerminalModeSlot* ClaimSlot() {
  if (slots_used == slots.size()) std::abort();  // a programming error
  return &slots[slots_used++];
}

// Waits for the terminal `fd` to take bytes; false when it has not.
bool Writable(int fd, int timeout_ms) {
  for (;;) {
    pollfd writable{fd, POLLOUT, 0};
    const int ready = poll(&writable, 1, timeout_ms);
    if (ready >= 0 || errno != EINTR) return ready > 0;
  }
}

// Writes the closing run with write(2) alone and returns how many of its
// bytes the terminal got. A terminal that takes nothing now is not reading
// (its output queue is full, or it is stopped): what it has not read yet
// is discarded, and the whole run is written again from its start into the
// room that makes, so that once the terminal reads again, the run is the
// first it gets. One that takes nothing even then is given up on after a
// while, so that a signal still ends the process.
std::size_t WriteClosingRun(int fd, const char* run, std::size_t length) {
  bool discarded = false;
  std::size_t done = 0;
  while (done < length) {
    if (!Writable(fd, 0)) {
      if (!discarded) {
        tcflush(fd, TCOFLUSH);
        discarded = true;
        done = 0;
        continue;
      }
      if (!Writable(fd, kStalledOutputMs)) break;
    }
    const ssize_t written = write(fd, run + done, length - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
      break;
    }
  }
  return done;
}

// CAN first: a flush cut short by a signal may have stopped inside an
// escape sequence, and CAN ends any sequence in progress, so the closing
// bytes are read as such. Then the modes open on `fd`, the latest first.
void CloseModesOn(int fd) {
  char run[1 + kMaxModes * kMaxModeBytes];
  std::size_t length = 0;
  std::array<std::size_t, kMaxModes> end_of{};
  run[length++] = kCancel;
  for (std::size_t i = slots_used; i-- > 0;) {
    if (!slots[i].to_close() || slots[i].fd() != fd) continue;
    const std::string_view bytes = slots[i].close_bytes();
    std::copy(bytes.begin(), bytes.end(), run + length);
    length += bytes.size();
    end_of[i] = length;
  }
  const std::size_t written = WriteClosingRun(fd, run, length);
  for (std::size_t i = 0; i < slots_used; ++i) {
    if (slots[i].to_close() && slots[i].fd() == fd) slots[i].ClosedForStop(written >= end_of[i]);
  }
}

// Whether an earlier slot has the same terminal, which was closed with it.
bool ClosedBefore(std::size_t slot) {
  for (std::size_t i = 0; i < slot; ++i) {
    if (slots[i].to_close() && slots[i].fd() == slots[slot].fd()) return true;
  }
  return false;
}

}  // namespace

RegisteredMode::RegisteredMode(std::string_view close_bytes, std::string_view reopen_bytes)
    : slot_(ClaimSlot()) {
  slot_->Set(close_bytes, reopen_bytes);
}

void RegisteredMode::Opened(int fd) {
  slot_->Open(fd);
}

void RegisteredMode::Closed() {
  slot_->Close();
}

bool RegisteredMode::is_open() const {
  return slot_->is_open();
}

void CloseOpenModes() {
  const int saved_errno = errno;
  for (std::size_t i = 0; i < slots_used; ++i) {
    if (slots[i].to_close() && !ClosedBefore(i)) CloseModesOn(slots[i].fd());
  }
  errno = saved_errno;
}

void ReopenModes() {
  for (std::size_t i = 0; i < slots_used; ++i) {
    if (!slots[i].closed_for_stop()) continue;
    slots[i].ClosedForStop(false);
    if (slots[i].is_open()) WriteAllIfPossible(slots[i].fd(), slots[i].reopen_bytes());
  }
}

}  // namespace matice::posix
