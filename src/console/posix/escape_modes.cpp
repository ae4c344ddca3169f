#include "escape_modes.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace matice::posix {

namespace {
constexpr char kCancel[] = "\x18";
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
  void Open(int fd) {
    fd_ = fd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    open_ = 1;
  }
  void Close() { open_ = 0; }
  bool is_open() const { return open_ != 0; }
  void WriteClose() const { WriteBytes(close_, close_length_); }
  void WriteReopen() const { WriteBytes(reopen_, reopen_length_); }
  void WriteCancel() const { WriteBytes(kCancel, 1); }

 private:
  static void Copy(std::string_view bytes, char* into, std::size_t& length) {
    if (bytes.size() > kMaxModeBytes) std::abort();  // a programming error
    std::copy(bytes.begin(), bytes.end(), into);
    length = bytes.size();
  }
  // write(2) alone; a failing terminal is given up on, and so is one whose
  // output has stalled for a while, so that a signal still ends the process.
  void WriteBytes(const char* bytes, std::size_t length) const {
    const int saved_errno = errno;
    std::size_t done = 0;
    while (done < length) {
      pollfd writable{fd_, POLLOUT, 0};
      const int ready = poll(&writable, 1, kStalledOutputMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      const ssize_t written = write(fd_, bytes + done, length - done);
      if (written > 0) {
        done += static_cast<std::size_t>(written);
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    errno = saved_errno;
  }

  char close_[kMaxModeBytes] = {};
  char reopen_[kMaxModeBytes] = {};
  std::size_t close_length_ = 0;
  std::size_t reopen_length_ = 0;
  volatile sig_atomic_t fd_ = -1;
  volatile sig_atomic_t open_ = 0;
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

// A flush cut short by a signal may have stopped inside an escape sequence;
// CAN ends any sequence in progress, so the closing bytes are read as such.
void CancelSequenceInProgress() {
  const int saved_errno = errno;
  for (std::size_t i = 0; i < slots_used; ++i) {
    if (!slots[i].is_open()) continue;
    slots[i].WriteCancel();
    break;
  }
  errno = saved_errno;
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
  CancelSequenceInProgress();
  for (std::size_t i = slots_used; i-- > 0;) {
    if (slots[i].is_open()) slots[i].WriteClose();
  }
}

void ReopenModes() {
  for (std::size_t i = 0; i < slots_used; ++i) {
    if (slots[i].is_open()) slots[i].WriteReopen();
  }
}

}  // namespace matice::posix
