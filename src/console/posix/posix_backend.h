// The console backend for POSIX systems.
#pragma once

#include <memory>

#include "backend.h"

namespace matice {

// Takes the terminal (or the plain streams) over for the life of the process.
std::unique_ptr<ConsoleBackend> CreatePosixBackend();

}  // namespace matice
