#include <windows.h>

#include <string_view>

#include "platform_backend.h"
#include "windows_backend.h"

namespace matice {
namespace {

// A program started without a console (detached, or as a service) has no
// window to work in.
[[noreturn]] void StopWithoutConsole() {
  constexpr std::string_view kMessage = "matice: this program needs a console window\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage.data(), kMessage.size(), &written, nullptr);
  ExitProcess(1);
}

}  // namespace

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  std::unique_ptr<ConsoleBackend> backend = CreateWindowsBackend();
  if (!backend) StopWithoutConsole();
  return backend;
}

}  // namespace matice
