/*
 * Wraps WriteFile in a loop and ReadFile in a single call of at most 4096 bytes, both reduced to
 * true or false.
 */
#include "handle_io.h"

#include <algorithm>
#include <array>

namespace matice::windows {

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 16));
    DWORD written = 0;
    // A write that succeeds with 0 bytes counts as failure, since the loop would otherwise never
    // advance.
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool ReadSome(HANDLE handle, std::string& into) {
  std::array<char, 4096> buffer;
  DWORD read = 0;
  if (!ReadFile(handle, buffer.data(), buffer.size(), &read, nullptr) || read == 0) return false;
  into.append(buffer.data(), read);
  return true;
}

}  // namespace matice::windows
