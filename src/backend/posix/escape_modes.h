// The modes the program opens in the terminal with escape sequences (the
// synchronized update around each flush, a keyboard protocol), each with
// the bytes that close it and open it again. Whatever ends or stops the
// process, a signal handler included, closes every open mode first, so the
// terminal is never left in one, even when it has stopped reading; after a
// stop the same modes are opened again.
//
// A mode is marked open before its opening bytes are written and closed
// after its closing bytes are, so a signal in between closes it once more,
// which is harmless.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string_view>

namespace matice::posix {

class TerminalModeSlot;

// One mode of the terminal. Objects of this class live as long as the
// process (static or leaked): a signal handler may read them at any time.
class RegisteredMode {
 public:
  // Both byte strings must be short (kMaxModeBytes); they are copied.
  RegisteredMode(std::string_view close_bytes, std::string_view reopen_bytes);
  RegisteredMode(const RegisteredMode&) = delete;
  RegisteredMode& operator=(const RegisteredMode&) = delete;
  ~RegisteredMode() = default;

  // The mode is about to be opened on the terminal `fd`.
  void Opened(int fd);
  // Its closing bytes have been written.
  void Closed();
  bool is_open() const;

 private:
  TerminalModeSlot* slot_;
};

inline constexpr std::size_t kMaxModeBytes = 32;
inline constexpr std::size_t kMaxModes = 8;

// Writes the closing bytes of every open mode, the latest opened first,
// after a CAN, with write(2) and tcflush alone; the modes stay marked open,
// so that ReopenModes can open them again. A terminal that is not reading
// has its unread output discarded first, so that whatever it reads once it
// reads again closes every mode. A mode whose closing still could not be
// written stays open on the terminal: it is not reopened, and a later call
// closes it. Async-signal-safe.
void CloseOpenModes();

// After a stop: opens again every mode that CloseOpenModes closed.
void ReopenModes();

}  // namespace matice::posix
