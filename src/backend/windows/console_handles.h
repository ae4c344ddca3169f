// The standard streams as the program finds them, and the console's own
// input buffer and screen buffer. A standard stream is the console, or
// something else (a file, a pipe, the NUL device), or missing altogether;
// the console is opened by name where a stream that should reach it is
// missing.
#pragma once

#include <windows.h>

namespace matice::windows {

// A handle that is closed with its owner, unless it was only borrowed.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle, bool owned = true) : handle_(handle), owned_(owned) {}
  OwnedHandle(OwnedHandle&& other) noexcept;
  OwnedHandle& operator=(OwnedHandle&& other) noexcept;
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle();

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
  bool owned_;
};

enum class StreamKind {
  kConsole,     // the console's input buffer or a screen buffer
  kRedirected,  // a file, a pipe or a character device that is no console
  kMissing,     // no handle: a process started without standard streams
};

StreamKind KindOf(HANDLE handle);

// The standard stream when it is the console, else the console by name
// (CONIN$ or CONOUT$); not valid when the process has no console.
OwnedHandle ConsoleInput(HANDLE standard_input);
OwnedHandle ConsoleOutput(HANDLE standard_output);

}  // namespace matice::windows
