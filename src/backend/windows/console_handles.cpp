/*
 * Sorts a handle into console, redirected or missing, and gives the console back as an OwnedHandle
 * that either borrows the standard handle or owns one opened by name. A failed open is not
 * reported here: it comes back as an OwnedHandle that is not valid(), which the caller has to
 * test.
 */
#include "console_handles.h"

#include <utility>

namespace matice::windows {
namespace {

OwnedHandle OpenConsoleDevice(const char* name) {
  return OwnedHandle(CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                 nullptr));
}

OwnedHandle ConsoleOf(HANDLE standard, const char* name) {
  // Borrowed, so that destroying the wrapper leaves the process's standard handle open.
  if (KindOf(standard) == StreamKind::kConsole) return OwnedHandle(standard, false);
  return OpenConsoleDevice(name);
}

}  // namespace

// The source keeps its owned_ flag, but with no valid handle left its destructor closes nothing.
OwnedHandle::OwnedHandle(OwnedHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), owned_(other.owned_) {}

// The old handle passes to `other` and is closed, if owned, when that is destroyed.
OwnedHandle& OwnedHandle::operator=(OwnedHandle&& other) noexcept {
  std::swap(handle_, other.handle_);
  std::swap(owned_, other.owned_);
  return *this;
}

OwnedHandle::~OwnedHandle() {
  if (owned_ && valid()) CloseHandle(handle_);
}

// A console handle is a character device whose console mode can be read;
// the NUL device is a character device too, but no console.
StreamKind KindOf(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return StreamKind::kMissing;
  DWORD mode = 0;
  if (GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode)) {
    return StreamKind::kConsole;
  }
  return StreamKind::kRedirected;
}

OwnedHandle ConsoleInput(HANDLE standard_input) {
  return ConsoleOf(standard_input, "CONIN$");
}

OwnedHandle ConsoleOutput(HANDLE standard_output) {
  return ConsoleOf(standard_output, "CONOUT$");
}

}  // namespace matice::windows
