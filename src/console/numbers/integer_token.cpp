#include "integer_token.h"

#include <array>
#include <bit>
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

// The most digits of a base whose value always fits 64 bits: 10^19 - 1 is
// below 2^64, and a power of two as base takes its bits a digit.
constexpr std::size_t SafeDigits(std::uint64_t radix) {
  return radix == 10 ? 19 : 64 / static_cast<std::size_t>(std::countr_zero(radix));
}

// The digits as an unsigned value, or nothing when a digit is outside the
// base or the value passes `limit`. Up to SafeDigits digits the value
// cannot grow past 64 bits; beyond, that is caught as it happens. One past
// the limit only needs to be checked at the end, as more digits never make
// it smaller.
template <std::uint64_t kRadix>
std::optional<std::uint64_t> AccumulateIn(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  bool overflow = false;
  const bool safe = digits.size() <= SafeDigits(kRadix);
  for (char byte : digits) {
    const std::uint64_t digit = kDigitValues[static_cast<unsigned char>(byte)];
    if (digit >= kRadix) return std::nullopt;
    if (safe) {
      value = value * kRadix + digit;
    } else {
      overflow |= __builtin_mul_overflow(value, kRadix, &value);
      overflow |= __builtin_add_overflow(value, digit, &value);
    }
  }
  if (overflow || value > limit) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> Accumulate(const Base& base, std::uint64_t limit) {
  switch (base.radix) {
    case 16:
      return AccumulateIn<16>(base.digits, limit);
    case 8:
      return AccumulateIn<8>(base.digits, limit);
    case 2:
      return AccumulateIn<2>(base.digits, limit);
    default:
      return AccumulateIn<10>(base.digits, limit);
  }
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
