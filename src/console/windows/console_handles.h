// The console's input buffer and active screen buffer, opened by name, so
// that the program still reaches the console when its standard streams are
// redirected elsewhere.
#pragma once

#include <windows.h>

#include <optional>

namespace matice::windows {

// A handle that is closed with its owner.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept;
  OwnedHandle& operator=(OwnedHandle&& other) noexcept;
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle();

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

struct ConsoleHandles {
  OwnedHandle input;   // CONIN$
  OwnedHandle output;  // CONOUT$
};

// Nothing when the process has no console.
std::optional<ConsoleHandles> OpenConsoleHandles();

}  // namespace matice::windows
