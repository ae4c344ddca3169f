// Reading and writing the standard streams when they are files or pipes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace matice::windows {

// Writes all of `bytes`; gives up only when the handle fails (a pipe whose
// reader has gone, say).
void WriteAll(HANDLE handle, std::string_view bytes);

// Waits for bytes and appends what arrives to `into`; false at the end of
// the input (the end of a file, a pipe closed by its writer) or on an error.
bool ReadSome(HANDLE handle, std::string& into);

}  // namespace matice::windows
