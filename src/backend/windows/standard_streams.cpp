#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "backend/core/platform_backend.h"

namespace matice {
namespace {

// The console shows UTF-16 as it is, whatever its code page; the bytes of
// UTF-8 it would show in its code page, mostly as other letters.
bool WriteToConsole(HANDLE console, std::string_view text) {
  if (text.empty()) return true;
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  for (std::size_t written = 0; written < wide.size();) {
    DWORD count = 0;
    if (!WriteConsoleW(console, wide.data() + written, static_cast<DWORD>(wide.size() - written),
                       &count, nullptr) ||
        count == 0) {
      errno = EIO;
      return false;
    }
    written += count;
  }
  return true;
}

}  // namespace

// The console is opened by its own names (CONIN$, CONOUT$), and a standard
// handle that a process lacks is null rather than another file's: nothing
// to prepare.
void PrepareStandardStreams() {}

// A file or a pipe gets UTF-8 through the C library, which ends its lines
// with CR LF as Windows programs do and sets errno when the write fails.
bool WriteStandardText(StandardStream stream, std::string_view text) {
  const bool output = stream == StandardStream::kOutput;
  const HANDLE handle = GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    return WriteToConsole(handle, text);
  }
  std::FILE* file = output ? stdout : stderr;
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

}  // namespace matice
