/*
 * Opens the console's input and output devices and hands them out only as a pair, each in an owner
 * that closes it.
 */
#include "console_handles.h"

#include <utility>

namespace matice::windows {
namespace {

HANDLE OpenConsoleDevice(const char* name) {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

OwnedHandle::OwnedHandle(OwnedHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}

// The swap leaves the former handle in `other`, whose destructor closes it later.
OwnedHandle& OwnedHandle::operator=(OwnedHandle&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

OwnedHandle::~OwnedHandle() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

std::optional<ConsoleHandles> OpenConsoleHandles() {
  OwnedHandle input(OpenConsoleDevice("CONIN$"));
  OwnedHandle output(OpenConsoleDevice("CONOUT$"));
  // If just one device opened, its owner closes it on this return.
  if (input.get() == INVALID_HANDLE_VALUE || output.get() == INVALID_HANDLE_VALUE)
    return std::nullopt;
  return ConsoleHandles{std::move(input), std::move(output)};
}

}  // namespace matice::windows
