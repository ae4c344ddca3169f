// The backend of the platform the program was built for: the POSIX terminal
// (console/posix), the Windows console (console/windows) or the web page
// (console/web). Each platform's backend defines it.
#pragma once

#include <memory>

#include "backend.h"

namespace matice {

// Takes the console (or the plain streams) over for the life of the process.
// Without a console to work in, it says so and ends the process.
std::unique_ptr<ConsoleBackend> CreatePlatformBackend();

}  // namespace matice
