#include "console/numbers/real_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace matice {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
  double x;
  int width;
  int decimals;
  std::string text;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
  char value[32];
  std::snprintf(value, sizeof value, "%.17g", c.x);
  return out << "FormatReal(" << value << ", " << c.width << ", " << c.decimals << ")";
}

std::string Zeros(int count) {
  return std::string(static_cast<std::size_t>(count), '0');
}

class FormatRealTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatRealTable, WritesExpectedText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    , FormatRealTable,
    testing::ValuesIn(std::vector<FormatCase>{
        // Matrix elements (6, 2) and solution values (5, 2).
        {0.0, 6, 2, "  0.00"},
        {0.0, 5, 2, " 0.00"},
        {-0.0, 6, 2, " -0.00"},
        {-0.0, 5, 2, "-0.00"},
        {0.125, 6, 2, "  0.13"},
        {0.125, 5, 2, " 0.13"},
        {19.0, 6, 2, " 19.00"},
        {19.0, 5, 2, "19.00"},
        {-3.25, 6, 2, " -3.25"},
        {-3.25, 5, 2, "-3.25"},
        {99.995, 6, 2, "100.00"},
        {99.995, 5, 2, "100.00"},
        {-100.0, 6, 2, "-100.00"},
        {-100.0, 5, 2, "-100.00"},
        {123456.789, 6, 2, "123456.79"},
        {123456.789, 5, 2, "123456.79"},
        {std::ldexp(1.0, 70), 6, 2, "1180591620717411300000.00"},
        {std::ldexp(1.0, 70), 5, 2, "1180591620717411300000.00"},
        {kNaN, 6, 2, "   Nan"},
        {kNaN, 5, 2, "  Nan"},
        {-kNaN, 6, 2, "   Nan"},
        {kInf, 6, 2, "  +Inf"},
        {kInf, 5, 2, " +Inf"},
        {-kInf, 6, 2, "  -Inf"},
        {-kInf, 5, 2, " -Inf"},
        // Negative values that round to zero keep their sign.
        {-0.001, 6, 2, " -0.00"},
        {-5e-324, 6, 2, " -0.00"},
        {5e-324, 6, 2, "  0.00"},
        // Decimal halves that the double holds just below the tie round up; other tails below
        // one half do not.
        {0.005, 6, 2, "  0.01"},
        {1.005, 6, 2, "  1.01"},
        {2.675, 6, 2, "  2.68"},
        {std::nextafter(2.245, 0.0), 6, 2, "  2.25"},
        {2.2449999999999966, 6, 2, "  2.24"},
        {1.0049999999999986, 6, 2, "  1.01"},
        {1.0049999999999975, 6, 2, "  1.00"},
        {1.2345678901234989, 0, 12, "1.234567890124"},
        {1.234567890123498, 0, 12, "1.234567890123"},
        {0.49999999999999994, 0, 0, "1"},
        {0.4999999999999997, 0, 0, "0"},
        // Halves round up, also at the first digit; a value below the last decimal is zero.
        {0.5, 0, 0, "1"},
        {2.5, 0, 0, "3"},
        {0.005, 0, 1, "0.0"},
        {-0.4, 0, 0, "-0"},
        {3.14159, 0, 4, "3.1416"},
        // Longer than the field: never cut.
        {1234.5, 3, 0, "1235"},
        {-7.0, 0, 1, "-7.0"},
        {1.5, 10, 1, "       1.5"},
        {1e20, 6, 2, "100000000000000000000.00"},
        // Only 17 significant digits are ever shown; the rest are zeros.
        {0.1, 0, 20, "0.10000000000000001000"},
        {1.0 / 3.0, 0, 25, "0.3333333333333333100000000"},
        {1e-200, 0, 216, "0." + Zeros(199) + "1" + Zeros(16)},
        // Up to 255 characters the layout is fixed; beyond, exponential.
        {1e38, 0, 216, "99999999999999998" + Zeros(21) + "." + Zeros(216)},
        {-1e38, 0, 216, "-1.0E+038"},
        {1e300, 6, 2, " 1.0E+300"},
        {-1e300, 6, 2, "-1.0E+300"},
        {1e300, 5, 2, " 1.0E+300"},
        {1e300, 10, 2, " 1.00E+300"},
        {1e300, 12, 2, " 1.0000E+300"},
        {1.2345678901234567e300, 24, 2, " 1.2345678901234567E+300"},
        {1.2345678901234567e300, 40, 2, std::string(16, ' ') + " 1.2345678901234567E+300"},
        {-1.25e300, 8, 2, "-1.3E+300"},
        {1.45e300, 6, 2, " 1.5E+300"},
        {9.96e300, 9, 2, " 1.0E+301"},
        {std::numeric_limits<double>::max(), 6, 2, " 1.8E+308"},
        // The 17th digit rounds to nearest with ties to even: 1 + 2^-17 and 1 + 3 * 2^-17 have
        // 18 digits that end in 5.
        {std::ldexp(131073.0, -17), 0, 16, "1.0000076293945312"},
        {std::ldexp(131073.0, -17), 0, 17, "1.00000762939453120"},
        {std::ldexp(131075.0, -17), 0, 16, "1.0000228881835938"},
        {-std::ldexp(131075.0, -17), 0, 16, "-1.0000228881835938"},
        // Integers keep all their digits up to 17.
        {std::ldexp(1.0, 53), 0, 0, "9007199254740992"},
        {std::ldexp(1.0, 53) - 1, 0, 0, "9007199254740991"},
        {std::ldexp(1.0, 53) + 2, 0, 0, "9007199254740994"},
        {std::ldexp(1.0, 53) + 2, 6, 2, "9007199254740994.00"},
        {-std::ldexp(1.0, 53), 6, 2, "-9007199254740992.00"},
        {std::ldexp(1.0, 57), 0, 0, "144115188075855870"},
        {99999999999999984.0, 0, 0, "99999999999999984"},
        {1e17, 0, 0, "100000000000000000"},
        // Around 2^-36 and 2^128, where the way the digits are found changes.
        {std::ldexp(1.0, -36), 0, 27, "0.000000000014551915228366852"},
        {std::nextafter(std::ldexp(1.0, -36), 0.0), 0, 27, "0.000000000014551915228366850"},
        {std::ldexp(1.0, -37), 0, 28, "0.0000000000072759576141834259"},
        {std::ldexp(1.0, -36), 6, 2, "  0.00"},
        {std::nextafter(std::ldexp(1.0, 64), 0.0), 0, 0, "18446744073709550000"},
        {std::ldexp(1.0, 64), 0, 0, "18446744073709552000"},
        {std::ldexp(1.0, 127), 0, 0, "170141183460469230000000000000000000000"},
        {std::ldexp(1.0, 128), 0, 0, "340282366920938460000000000000000000000"},
        // Rounding to the decimals carries into a new integer digit.
        {0.995, 6, 2, "  1.00"},
        {9.995, 6, 2, " 10.00"},
        {-999.995, 6, 2, "-1000.00"},
        {0.9999999999999999, 0, 2, "1.00"},
    }));

// The property test below compares FormatReal with a second, deliberately plain computation:
// exact decimal expansion by big-integer arithmetic, rounding to 17 digits by hand, and the
// decimal rounding and layout done on strings.

// Little-endian limbs in base 10^9.
using BigDecimal = std::vector<std::uint32_t>;
constexpr std::uint64_t kLimbBase = 1'000'000'000;

BigDecimal Times(const BigDecimal& number, std::uint64_t factor) {
  const std::uint64_t factor_limbs[2] = {factor % kLimbBase, factor / kLimbBase};
  BigDecimal product(number.size() + 3, 0);
  for (std::size_t j = 0; j < 2; ++j) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
      const std::uint64_t sum = product[i + j] + number[i] * factor_limbs[j] + carry;
      product[i + j] = static_cast<std::uint32_t>(sum % kLimbBase);
      carry = sum / kLimbBase;
    }
    for (std::size_t k = number.size() + j; carry != 0; ++k) {
      const std::uint64_t sum = product[k] + carry;
      product[k] = static_cast<std::uint32_t>(sum % kLimbBase);
      carry = sum / kLimbBase;
    }
  }
  while (product.size() > 1 && product.back() == 0) product.pop_back();
  return product;
}

std::vector<BigDecimal> PowerTable(std::uint64_t base, int highest) {
  std::vector<BigDecimal> powers{{1}};
  for (int k = 1; k <= highest; ++k) powers.push_back(Times(powers.back(), base));
  return powers;
}

const BigDecimal& PowerOfTwo(int k) {
  static const std::vector<BigDecimal> table = PowerTable(2, 971);
  return table[static_cast<std::size_t>(k)];
}

const BigDecimal& PowerOfFive(int k) {
  static const std::vector<BigDecimal> table = PowerTable(5, 1074);
  return table[static_cast<std::size_t>(k)];
}

// |x| = 0.digits times 10 to the power `exponent`, digits without trailing zeros.
struct Decimal {
  std::string digits;
  int exponent = 1;
};

// The leading digits of a positive finite double, enough to round to 17, and whether any
// digit after them is non-zero.
struct LeadingDigits {
  std::string digits;
  bool more = false;
  int exponent = 0;
};

LeadingDigits ExactLeadingDigits(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int binary_exponent = (biased == 0 ? 1 : biased) - 1075;
  // mantissa * 2^-k = mantissa * 5^k / 10^k
  const BigDecimal integer = binary_exponent >= 0 ? Times(PowerOfTwo(binary_exponent), mantissa)
                                                  : Times(PowerOfFive(-binary_exponent), mantissa);
  LeadingDigits leading;
  leading.digits = std::to_string(integer.back());
  const int top_length = static_cast<int>(leading.digits.size());
  for (std::size_t i = integer.size() - 1; i-- > 0;) {
    if (leading.digits.size() < 20) {
      char limb[16];
      std::snprintf(limb, sizeof limb, "%09u", static_cast<unsigned>(integer[i]));
      leading.digits += limb;
    } else if (integer[i] != 0) {
      leading.more = true;
    }
  }
  const int integer_length = top_length + 9 * static_cast<int>(integer.size() - 1);
  leading.exponent = integer_length + std::min(binary_exponent, 0);
  return leading;
}

void IncrementDigitString(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

void StripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

Decimal SeventeenDigitsOf(double magnitude) {
  if (magnitude == 0) return {};
  const LeadingDigits exact = ExactLeadingDigits(magnitude);
  Decimal result{exact.digits.substr(0, 17), exact.exponent};
  if (exact.digits.size() > 17) {
    const char next = exact.digits[17];
    const bool beyond_half =
        exact.more || exact.digits.find_first_not_of('0', 18) != std::string::npos;
    const bool odd = (result.digits.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyond_half || odd))) {
      IncrementDigitString(result.digits);
      if (result.digits.size() > 17) {
        result.digits.pop_back();
        ++result.exponent;
      }
    }
  }
  StripTrailingZeros(result.digits);
  return result;
}

// Rounds up from one half, less 20 units of the tail's last digit when the tail has four or
// more digits. Equal-length digit strings compare like their numbers.
bool ExpectedRoundUp(const std::string& tail) {
  const std::size_t k = tail.size();
  const std::string threshold =
      k >= 4 ? "4" + std::string(k - 3, '9') + "80" : "5" + Zeros(static_cast<int>(k) - 1);
  return tail >= threshold;
}

std::string ExpectedFixed(bool negative, const Decimal& number, int decimals) {
  std::string integer_part = "0";
  std::string fraction = number.digits;
  if (number.exponent > 0) {
    integer_part = number.digits.substr(0, number.exponent);
    integer_part.resize(static_cast<std::size_t>(number.exponent), '0');
    fraction = number.digits.size() > integer_part.size()
                   ? number.digits.substr(integer_part.size())
                   : std::string();
  } else {
    fraction = Zeros(-number.exponent) + number.digits;
  }
  std::string kept = fraction.substr(0, std::min<std::size_t>(fraction.size(), decimals));
  kept.resize(static_cast<std::size_t>(decimals), '0');
  std::string all_digits = integer_part + kept;
  if (fraction.size() > kept.size() && ExpectedRoundUp(fraction.substr(kept.size()))) {
    IncrementDigitString(all_digits);
  }
  const std::size_t point = all_digits.size() - static_cast<std::size_t>(decimals);
  std::string text = (negative ? "-" : "") + all_digits.substr(0, point);
  if (decimals > 0) text += "." + all_digits.substr(point);
  return text;
}

std::string ExpectedExponential(bool negative, Decimal number, int width) {
  const int digits = std::clamp(width - 7, 2, 17);
  std::string head = number.digits.substr(0, digits);
  head.resize(static_cast<std::size_t>(digits), '0');
  if (number.digits.size() > head.size() && ExpectedRoundUp(number.digits.substr(head.size()))) {
    IncrementDigitString(head);
    if (head.size() > static_cast<std::size_t>(digits)) {
      head.pop_back();
      ++number.exponent;
    }
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%+04d", number.exponent - 1);
  return (negative ? "-" : " ") + head.substr(0, 1) + "." + head.substr(1) + exponent;
}

std::string ExpectedText(double x, int width, int decimals) {
  std::string text;
  if (std::isnan(x)) {
    text = "Nan";
  } else if (std::isinf(x)) {
    text = x > 0 ? "+Inf" : "-Inf";
  } else {
    const Decimal number = SeventeenDigitsOf(std::fabs(x));
    text = ExpectedFixed(std::signbit(x), number, decimals);
    if (text.size() > 255) text = ExpectedExponential(std::signbit(x), number, width);
  }
  if (text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

struct Sample {
  double x;
  int width;
  int decimals;
};

// A decimal fraction as a user types it, often a half at the rounding position.
Sample TypedDecimal(std::mt19937_64& random, int width, int decimals) {
  const int fraction_digits = static_cast<int>(random() % 9);
  std::uint64_t digits = random() % 10'000'000'000ULL;
  if (random() % 2 == 0) digits = digits / 10 * 10 + 5;
  if (fraction_digits > 0 && random() % 2 == 0) decimals = fraction_digits - 1;
  const double value = static_cast<double>(digits) / std::pow(10.0, fraction_digits);
  return {random() % 2 == 0 ? -value : value, width, decimals};
}

// A random significand of up to 53 bits, mostly at magnitudes from 2^-41 to 2^132, which reach
// beyond both ends of the range that FormatReal computes with integers; every fourth an integer.
Sample ModerateBinary(std::mt19937_64& random, int width, int decimals) {
  const auto significand = static_cast<double>(random() >> 11);
  double value = std::ldexp(significand, static_cast<int>(random() % 173) - 93);
  if (random() % 4 == 0) value = std::round(value);
  return {random() % 2 == 0 ? -value : value, width, decimals};
}

// In turn any bit pattern (all magnitudes, denormals, infinities and NaNs), a typed decimal and a
// moderate binary value.
Sample RandomSample(std::mt19937_64& random, int kind) {
  const int width = static_cast<int>(random() % 21);
  const int decimals = static_cast<int>(random() % 50 == 0 ? random() % 217 : random() % 21);
  switch (kind) {
    case 0:
      return {std::bit_cast<double>(random()), width, decimals};
    case 1:
      return TypedDecimal(random, width, decimals);
    default:
      return ModerateBinary(random, width, decimals);
  }
}

TEST(FormatRealProperty, AgreesWithExactDecimalExpansion) {
  std::mt19937_64 random(20240617);
  for (int i = 0; i < 210'000; ++i) {
    const Sample s = RandomSample(random, i % 3);
    ASSERT_EQ(FormatReal(s.x, s.width, s.decimals), ExpectedText(s.x, s.width, s.decimals))
        << FormatCase{s.x, s.width, s.decimals, ""};
  }
}

// Powers of two and of ten and their neighbours, where the number of digits, the decimal exponent
// or the way the digits are computed changes.
std::vector<double> BoundaryValues() {
  std::vector<double> values;
  const auto add_with_neighbours = [&values](double x) {
    values.push_back(std::nextafter(x, 0.0));
    values.push_back(x);
    values.push_back(std::nextafter(x, kInf));
  };
  for (int k = -45; k <= 135; ++k) add_with_neighbours(std::ldexp(1.0, k));
  for (int k = -16; k <= 42; ++k) add_with_neighbours(std::pow(10.0, k));
  return values;
}

TEST(FormatRealProperty, AgreesAtBoundaries) {
  for (const double x : BoundaryValues()) {
    for (const double signed_x : {x, -x}) {
      for (const auto& [width, decimals] :
           {std::pair{6, 2}, {5, 2}, {0, 0}, {0, 5}, {0, 17}, {0, 40}, {30, 216}}) {
        ASSERT_EQ(FormatReal(signed_x, width, decimals), ExpectedText(signed_x, width, decimals))
            << FormatCase{signed_x, width, decimals, ""};
      }
    }
  }
}

}  // namespace
}  // namespace matice
