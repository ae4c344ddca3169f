// The console backend for Windows.
#pragma once

#include <memory>

#include "backend.h"

namespace matice {

// Takes the process's console over for the life of the process; nothing when
// the process has no console.
std::unique_ptr<ConsoleBackend> CreateWindowsBackend();

}  // namespace matice
