// The backend of the platform the program was built for: the POSIX terminal
// or the Windows console. Each platform's file defines it.
#pragma once

#include <memory>

#include "backend.h"

namespace matice {

// Takes the console (or the plain streams) over for the life of the process.
std::unique_ptr<ConsoleBackend> CreatePlatformBackend();

}  // namespace matice
