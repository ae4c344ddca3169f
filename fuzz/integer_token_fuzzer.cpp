// The integer grammar on arbitrary tokens: never a crash, and every accepted
// decimal value reads back the same from its own digits.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/numbers/integer_token.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int64_t> value = matice::ParseIntegerToken(token);
  if (!value) return 0;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, *value);
  const auto again = matice::ParseIntegerToken(std::string_view(digits, written.ptr - digits));
  if (again != value) std::abort();
  return 0;
}
