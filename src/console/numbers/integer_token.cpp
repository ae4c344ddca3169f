#include "integer_token.h"

#include <limits>

namespace matice {
namespace {

struct Base {
  unsigned radix;
  std::string_view digits;  // what is left after the prefix
};

Base SplitPrefix(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return {16, text.substr(2)};
  if (text.empty()) return {10, text};
  switch (text.front()) {
    case '$':
    case 'x':
    case 'X':
      return {16, text.substr(1)};
    case '&':
      return {8, text.substr(1)};
    case '%':
      return {2, text.substr(1)};
    default:
      return {10, text};
  }
}

int DigitValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return 99;
}

// The digits as an unsigned value, or nothing when a digit is outside the
// base or the value passes `limit`.
std::optional<std::uint64_t> Accumulate(const Base& base, std::uint64_t limit) {
  if (base.digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char byte : base.digits) {
    const auto digit = static_cast<unsigned>(DigitValue(byte));
    if (digit >= base.radix) return std::nullopt;
    if (value > (limit - digit) / base.radix) return std::nullopt;
    value = value * base.radix + digit;
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseIntegerToken(std::string_view token) {
  const bool negative = token.starts_with('-');
  if (negative || token.starts_with('+')) token.remove_prefix(1);
  const Base base = SplitPrefix(token);
  constexpr std::uint64_t kSignedMax = std::numeric_limits<std::int64_t>::max();
  // A decimal value must lie in the signed 64-bit range; a prefixed one is a
  // 64-bit pattern that the sign negates.
  const std::uint64_t decimal_limit = negative ? kSignedMax + 1 : kSignedMax;
  const std::uint64_t limit = base.radix == 10 ? decimal_limit : ~std::uint64_t{0};
  const std::optional<std::uint64_t> magnitude = Accumulate(base, limit);
  if (!magnitude) return std::nullopt;
  const std::uint64_t pattern = negative ? std::uint64_t{0} - *magnitude : *magnitude;
  return static_cast<std::int64_t>(pattern);
}

}  // namespace matice
