#include "real_token.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace matice {
namespace {

constexpr int kMantissaDigits = 19;
// Beyond this decimal exponent any mantissa is far outside the double range.
constexpr std::int64_t kExponentBound = 1000;
// A written exponent of this magnitude or more counts as kExponentBound, so that the sum with the
// digit counts stays small.
constexpr int kWrittenExponentLimit = 100000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != lower_word[i]) return false;
  }
  return true;
}

// Collects the digits of the number part: the first 19 significant digits, the 20th for rounding
// and whether any later digit is non-zero. The value is mantissa times 10 to the power `shift`
// (before the written exponent).
class MantissaBuilder {
 public:
  void Add(char digit, bool after_point) {
    if (significant_ == 0 && digit == '0') {
      if (after_point) --shift_;
      return;
    }
    ++significant_;
    if (significant_ <= kMantissaDigits) {
      mantissa_ = mantissa_ * 10 + static_cast<std::uint64_t>(digit - '0');
      if (after_point) --shift_;
      return;
    }
    if (!after_point) ++shift_;
    if (significant_ == kMantissaDigits + 1) {
      rounding_digit_ = digit;
    } else if (digit != '0') {
      beyond_tie_ = true;
    }
  }

  // Up to 10 to the power 19, which still fits 64 bits.
  std::uint64_t RoundedMantissa() const {
    const bool odd = mantissa_ % 2 != 0;
    const bool round_up = rounding_digit_ > '5' || (rounding_digit_ == '5' && (beyond_tie_ || odd));
    return round_up ? mantissa_ + 1 : mantissa_;
  }
  std::int64_t Shift() const { return shift_; }

 private:
  std::uint64_t mantissa_ = 0;
  std::int64_t significant_ = 0;
  std::int64_t shift_ = 0;
  char rounding_digit_ = '0';
  bool beyond_tie_ = false;
};

struct DecimalValue {
  std::uint64_t mantissa = 0;
  std::int64_t exponent = 0;
};

// Feeds the digit run that starts at `position` to `mantissa`; returns its length.
std::size_t ScanDigits(std::string_view text, std::size_t position, MantissaBuilder& mantissa,
                       bool after_point) {
  const std::size_t start = position;
  while (position < text.size() && IsDigit(text[position])) {
    mantissa.Add(text[position], after_point);
    ++position;
  }
  return position - start;
}

// `text` follows the "E": an optional sign and digits, possibly none.
std::optional<int> ParseWrittenExponent(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  int magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = std::min(magnitude * 10 + (c - '0'), kWrittenExponentLimit);
  }
  if (magnitude >= kWrittenExponentLimit) magnitude = static_cast<int>(kExponentBound);
  return negative ? -magnitude : magnitude;
}

// Digits with an optional point, then an optional exponent; `text` is not empty.
std::optional<DecimalValue> ParseDecimal(std::string_view text) {
  MantissaBuilder mantissa;
  std::size_t position = ScanDigits(text, 0, mantissa, false);
  if (position < text.size() && text[position] == '.') {
    ++position;
    position += ScanDigits(text, position, mantissa, true);
  }
  int written_exponent = 0;
  if (position < text.size() && (text[position] == 'E' || text[position] == 'e')) {
    const std::string_view exponent_text = text.substr(position + 1);
    if (exponent_text.empty()) return std::nullopt;
    const auto parsed = ParseWrittenExponent(exponent_text);
    if (!parsed) return std::nullopt;
    written_exponent = *parsed;
    position = text.size();
  }
  if (position != text.size()) return std::nullopt;
  return DecimalValue{mantissa.RoundedMantissa(), mantissa.Shift() + written_exponent};
}

// Correctly rounded, denormals included; std::from_chars reports overflow and underflow alike,
// and the exponent tells them apart.
double ConvertInRange(std::uint64_t mantissa, int exponent) {
  // At most 20 mantissa digits, "e" and a sign with three exponent digits.
  constexpr int kMantissaRoom = 24;
  char text[kMantissaRoom + 8];
  char* end = std::to_chars(text, text + kMantissaRoom, mantissa).ptr;
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, exponent).ptr;
  double value = 0;
  if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range) {
    return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

double Magnitude(const DecimalValue& number) {
  if (number.mantissa == 0) return 0.0;
  if (number.exponent >= kExponentBound) return std::numeric_limits<double>::infinity();
  if (number.exponent <= -kExponentBound) return 0.0;
  return ConvertInRange(number.mantissa, static_cast<int>(number.exponent));
}

}  // namespace

std::optional<double> ParseRealToken(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  if (token.empty()) return std::nullopt;
  if (EqualsIgnoringCase(token, "nan")) return std::numeric_limits<double>::quiet_NaN();
  double magnitude = 0;
  if (EqualsIgnoringCase(token, "inf")) {
    magnitude = std::numeric_limits<double>::infinity();
  } else {
    const auto number = ParseDecimal(token);
    if (!number) return std::nullopt;
    magnitude = Magnitude(*number);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace matice
