// Reading and writing the standard streams when they are files or pipes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace matice::windows {

// Writes all of `bytes`; gives up only when the handle fails (a pipe whose
// reader has gone, a full disk): false then, with GetLastError telling why.
[[nodiscard]] bool WriteAll(HANDLE handle, std::string_view bytes);

// The same where a failure has no one to be told of: the prompt before a
// window closes, or the error report on a standard error that is gone.
inline void WriteAllIfPossible(HANDLE handle, std::string_view bytes) {
  static_cast<void>(WriteAll(handle, bytes));
}

// Waits for bytes and appends what arrives to `into`; false at the end of
// the input (the end of a file, a pipe closed by its writer) or on an error.
bool ReadSome(HANDLE handle, std::string& into);

}  // namespace matice::windows
