/*
 * Implements the platform-neutral factory by forwarding to the POSIX one, adding no checks.
 */
#include "platform_backend.h"
#include "posix_backend.h"

namespace matice {

std::unique_ptr<ConsoleBackend> CreatePlatformBackend() {
  return CreatePosixBackend();
}

}  // namespace matice
