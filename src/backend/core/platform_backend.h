// The backend of the platform the program was built for: the POSIX terminal
// (console/posix), the Windows console (console/windows) or the web page
// (console/web). Each platform's backend defines it.
#pragma once

#include <memory>
#include <string_view>

#include "backend.h"

namespace matice {

// The first thing the program does, before anything is read or written:
// the standard streams are made safe to use. On POSIX, a standard
// descriptor that is closed is opened on /dev/null, so that no descriptor
// the program opens later (a pipe, a terminal) stands in for it.
void PrepareStandardStreams();

enum class StandardStream { kOutput, kError };

// Writes one of the program's own texts (UTF-8: the help, an error) to a
// standard stream, so that it reads right there: on a Windows console as
// Unicode, elsewhere as its bytes. False, with errno set, when it could not
// be written whole.
bool WriteStandardText(StandardStream stream, std::string_view text);

// Takes the console (or the plain streams) over for the life of the process.
// Without a console to work in, it says so and ends the process.
std::unique_ptr<ConsoleBackend> CreatePlatformBackend();

}  // namespace matice
