#include "real_token.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "exact_integers.h"

namespace matice {
namespace {

using exact::kPowersOfFive;
using exact::kPowersOfTen;
using exact::Uint128;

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

// `text` follows the "E": an optional sign and digits, possibly none, but at least one byte.
std::optional<int> ParseWrittenExponent(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') text.remove_prefix(1);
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
    const auto parsed = ParseWrittenExponent(text.substr(position + 1));
    if (!parsed) return std::nullopt;
    written_exponent = *parsed;
    position = text.size();
  }
  if (position != text.size()) return std::nullopt;
  return DecimalValue{mantissa.RoundedMantissa(), mantissa.Shift() + written_exponent};
}

// Shortcut of ConvertInRange; ParseRealTokenProperty.AgreesWithTheCLibrary holds all three ways
// to a double to strtod, and the table's exact-operation rows reach this one.
// Both the mantissa and the power of ten are exact doubles, so one multiplication or division,
// which IEEE arithmetic rounds correctly, gives the correctly rounded value. Only where the
// compiler evaluates doubles in double precision.
std::optional<double> ByOneOperation(const DecimalValue& number) {
  // The doubles hold every integer up to 2^53 and every power of ten up to 10^22 exactly.
  constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;
  static constexpr std::array<double, 23> kExactPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr auto kLargestPower = static_cast<std::int64_t>(kExactPowersOfTen.size()) - 1;
  if (FLT_EVAL_METHOD != 0 || number.mantissa > kLargestExactInteger) return std::nullopt;
  if (number.exponent < -kLargestPower || number.exponent > kLargestPower) return std::nullopt;
  const auto mantissa = static_cast<double>(number.mantissa);
  if (number.exponent >= 0) {
    return mantissa * kExactPowersOfTen[static_cast<std::size_t>(number.exponent)];
  }
  return mantissa / kExactPowersOfTen[static_cast<std::size_t>(-number.exponent)];
}

// The conversions build doubles from their bits and rely on IEEE rounding.
static_assert(std::numeric_limits<double>::is_iec559);

int BitLength(Uint128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// 2^exponent, for a normal double.
double PowerOfTwo(int exponent) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// (value, or a little more when `more`) * 2^binary_exponent, rounded to the nearest double with
// ties to even. `value` has more than 53 bits when `more` is set, and the result is a normal
// double; so the rounding to 53 bits here is the only one, and the power of two scales exactly.
double RoundedToDouble(Uint128 value, bool more, int binary_exponent) {
  const int length = BitLength(value);
  // Only where ByOneOperation does not apply (FLT_EVAL_METHOD != 0): its mantissas and powers of
  // ten make products here of more than 53 bits.
  if (length <= 53) {
    return static_cast<double>(static_cast<std::uint64_t>(value)) * PowerOfTwo(binary_exponent);
  }
  const int dropped = length - 53;
  auto top = static_cast<std::uint64_t>(value >> dropped);
  const Uint128 rest = value & ((Uint128{1} << dropped) - 1);
  const Uint128 half = Uint128{1} << (dropped - 1);
  if (rest > half || (rest == half && (more || top % 2 != 0))) ++top;
  // 2^53 at most, which is still exact.
  return static_cast<double>(top) * PowerOfTwo(binary_exponent + dropped);
}

// Shortcut of ConvertInRange; checked against strtod as ByOneOperation is.
// Exact integer arithmetic for decimal exponents of magnitude up to 27, whose powers of five fit
// 64 bits. m * 10^e is m * 5^e * 2^e, and m * 5^e fits 128 bits. m / 10^e is m / 5^e * 2^-e; the
// mantissa moved to the top of 128 bits and divided by 5^e leaves a quotient of more than 64 bits,
// and the remainder only tells whether the value is a little more. The results, from 10^-27 to
// 10^46, are normal doubles.
std::optional<double> ByIntegers(const DecimalValue& number) {
  constexpr auto kLargestPower = static_cast<std::int64_t>(kPowersOfFive.size()) - 1;
  if (number.exponent < -kLargestPower || number.exponent > kLargestPower) return std::nullopt;
  const int exponent = static_cast<int>(number.exponent);
  if (exponent >= 0) {
    const Uint128 product =
        Uint128{number.mantissa} * kPowersOfFive[static_cast<std::size_t>(exponent)];
    return RoundedToDouble(product, false, exponent);
  }
  const int shift = std::countl_zero(number.mantissa);
  const Uint128 dividend = Uint128{number.mantissa << shift} << 64;
  const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-exponent)];
  const Uint128 quotient = dividend / divisor;
  const bool more = dividend - quotient * divisor != 0;
  return RoundedToDouble(quotient, more, exponent - shift - 64);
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

// The double nearest to mantissa * 10^exponent. The ways tried in turn all round correctly; they
// only differ in the numbers they take and in speed.
double Magnitude(const DecimalValue& number) {
  if (number.mantissa == 0) return 0.0;
  if (number.exponent >= kExponentBound) return std::numeric_limits<double>::infinity();
  if (number.exponent <= -kExponentBound) return 0.0;
  if (const auto value = ByOneOperation(number)) return *value;
  if (const auto value = ByIntegers(number)) return *value;
  return ConvertInRange(number.mantissa, static_cast<int>(number.exponent));
}

// Shortcut of ParseDecimal; ParseRealTokenProperty.AgreesWithTheCLibrary reads the same random
// tokens through whichever grammar takes them and holds every value to strtod.
// The fast way to read what users type: a number with at most 19 significant digits, at least
// one digit before any exponent, and a complete written exponent of at most four digits. Its
// mantissa then holds all of its digits unrounded, and its exponent is the one the general way
// computes; so both give the same decimal value, which Magnitude converts.

// Digits are read eight at a time where the platform loads the first of eight bytes into the
// lowest byte of a word.
constexpr bool kReadsEightDigitsAtOnce = std::endian::native == std::endian::little;

constexpr std::uint64_t EachByte(std::uint8_t byte) {
  return std::uint64_t{0x0101010101010101} * byte;
}

// The top bit of each byte that is not a decimal digit: a byte below '0' borrows into its top bit
// when '0' is subtracted, one above '9' carries into it when 0x46 is added. Borrows and carries
// only run towards later bytes, so the first non-digit is always marked.
std::uint64_t NonDigitBytes(std::uint64_t word) {
  return ((word + EachByte(0x46)) | (word - EachByte('0'))) & EachByte(0x80);
}

// The value of eight digit bytes, the first the most significant: neighbouring digits are joined
// into pairs (10 * d0 + d1 in byte 0, 10 * d2 + d3 in byte 2, and so on), then the four pairs are
// weighted by 10^6, 10^4, 100 and 1 by two multiplications that add up in the high half.
std::uint64_t EightDigitsValue(std::uint64_t word) {
  constexpr std::uint64_t kPairMask = 0x000000FF000000FF;
  constexpr std::uint64_t kFirstAndThirdWeights = 100 + (std::uint64_t{1'000'000} << 32);
  constexpr std::uint64_t kSecondAndFourthWeights = 1 + (std::uint64_t{10'000} << 32);
  word -= EachByte('0');
  word = word * 10 + (word >> 8);
  const std::uint64_t first_and_third = word & kPairMask;
  const std::uint64_t second_and_fourth = (word >> 16) & kPairMask;
  return (first_and_third * kFirstAndThirdWeights + second_and_fourth * kSecondAndFourthWeights) >>
         32;
}

std::uint64_t LoadEight(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

struct DigitRun {
  std::size_t length = 0;
  // Exact while the run has at most 19 digits after its leading zeros.
  std::uint64_t value = 0;
};

// The digits from `position` on; `position` moves past them. Eight bytes are read at once while
// the token has that many left; of the first n that are digits, the others are replaced by leading
// '0' bytes.
DigitRun ReadDigitRun(std::string_view text, std::size_t& position) {
  DigitRun run;
  if constexpr (kReadsEightDigitsAtOnce) {
    while (text.size() - position >= 8) {
      std::uint64_t word = LoadEight(text.data() + position);
      const std::uint64_t non_digits = NonDigitBytes(word);
      const int digits = non_digits == 0 ? 8 : std::countr_zero(non_digits) / 8;
      if (digits == 0) return run;
      if (digits < 8) word = (word << (8 * (8 - digits))) | (EachByte('0') >> (8 * digits));
      run.value =
          run.value * kPowersOfTen[static_cast<std::size_t>(digits)] + EightDigitsValue(word);
      run.length += static_cast<std::size_t>(digits);
      position += static_cast<std::size_t>(digits);
      if (digits < 8) return run;
    }
  }
  for (; position < text.size() && IsDigit(text[position]); ++position, ++run.length) {
    run.value = run.value * 10 + static_cast<std::uint64_t>(text[position] - '0');
  }
  return run;
}

std::size_t LeadingZeros(std::string_view digits) {
  std::size_t count = 0;
  while (count < digits.size() && digits[count] == '0') ++count;
  return count;
}

// `text` follows the "E": an optional sign and one to four digits.
std::optional<int> ReadShortExponent(std::string_view text) {
  constexpr std::size_t kMostDigits = 4;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.size() > kMostDigits) return std::nullopt;
  int magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
  }
  return negative ? -magnitude : magnitude;
}

// Nothing when `text` (the token after its sign) is not such a number; the general way then
// decides, also whether it is malformed.
std::optional<DecimalValue> ReadShortDecimal(std::string_view text) {
  std::size_t position = 0;
  const DigitRun integer = ReadDigitRun(text, position);
  DigitRun fraction;
  std::size_t fraction_start = position;
  if (position < text.size() && text[position] == '.') {
    fraction_start = ++position;
    fraction = ReadDigitRun(text, position);
  }
  if (integer.length + fraction.length == 0) return std::nullopt;
  DecimalValue number;
  if (position < text.size()) {
    if (text[position] != 'E' && text[position] != 'e') return std::nullopt;
    const auto written = ReadShortExponent(text.substr(position + 1));
    if (!written) return std::nullopt;
    number.exponent = *written;
  }
  number.exponent -= static_cast<std::int64_t>(fraction.length);
  // Leading zeros are not significant: in the integer part, or, when that is zero, after the
  // point. Only then the runs' values are exact.
  const std::size_t integer_digits = integer.length - LeadingZeros(text.substr(0, integer.length));
  if (integer_digits > 0) {
    if (integer_digits + fraction.length > kMantissaDigits) return std::nullopt;
    number.mantissa = integer.value * kPowersOfTen[fraction.length] + fraction.value;
  } else {
    const std::size_t fraction_digits =
        fraction.length - LeadingZeros(text.substr(fraction_start, fraction.length));
    if (fraction_digits > kMantissaDigits) return std::nullopt;
    number.mantissa = fraction.value;
  }
  return number;
}

}  // namespace

std::optional<double> ParseRealToken(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  if (token.empty()) return std::nullopt;
  std::optional<DecimalValue> number = ReadShortDecimal(token);
  if (!number) {
    if (EqualsIgnoringCase(token, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (EqualsIgnoringCase(token, "inf")) {
      return negative ? -std::numeric_limits<double>::infinity()
                      : std::numeric_limits<double>::infinity();
    }
    number = ParseDecimal(token);
    if (!number) return std::nullopt;
  }
  const double magnitude = Magnitude(*number);
  return negative ? -magnitude : magnitude;
}

}  // namespace matice
