#include "integer_token.h"

#include <array>
#include <cstdint>
#include <limits>

namespace matice {
namespace {

struct Base {
  std::uint64_t radix;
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

// Each byte's value as a digit; 99 for a byte that is no digit of any base.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(99);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    values['a' + i] = static_cast<std::uint8_t>(10 + i);
    values['A' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return values;
}();

// The digits as an unsigned value, or nothing when a digit is outside the
// base or the value passes `limit`. A value that grows past 64 bits is
// caught as it does; one past the limit only needs to be checked at the
// end, as more digits never make it smaller.
std::optional<std::uint64_t> Accumulate(const Base& base, std::uint64_t limit) {
  if (base.digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  bool overflow = false;
  for (char byte : base.digits) {
    const std::uint64_t digit = kDigitValues[static_cast<unsigned char>(byte)];
    if (digit >= base.radix) return std::nullopt;
    overflow |= __builtin_mul_overflow(value, base.radix, &value);
    overflow |= __builtin_add_overflow(value, digit, &value);
  }
  if (overflow || value > limit) return std::nullopt;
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
