#include "console/numbers/real_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/numbers/real_text.h"

namespace matice {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The double nearest to the text, by the C library.
double Strtod(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

std::string Zeros(int count) {
  return std::string(static_cast<std::size_t>(count), '0');
}

struct TokenCase {
  std::string token;
  double value;
};

std::ostream& operator<<(std::ostream& out, const TokenCase& c) {
  return out << '"' << (c.token.size() > 60 ? c.token.substr(0, 60) + "..." : c.token) << '"';
}

class ParseRealTokenValue : public testing::TestWithParam<TokenCase> {};

TEST_P(ParseRealTokenValue, ReadsValue) {
  const TokenCase& c = GetParam();
  const std::optional<double> parsed = ParseRealToken(c.token);
  ASSERT_TRUE(parsed.has_value());
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(*parsed)) << *parsed;
  } else {
    // Bit patterns, so that the sign of a zero counts.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(c.value))
        << *parsed << " instead of " << c.value;
  }
}

// 2^53 + 1 lies halfway between two doubles and ties to 2^53, so the last of the 19 kept digits
// and the rounding by the 20th show in the result.
const std::string kHalfway = "9007199254740993";

INSTANTIATE_TEST_SUITE_P(
    , ParseRealTokenValue,
    testing::ValuesIn(std::vector<TokenCase>{
        {"1.5e3", 1500},
        {".5", 0.5},
        {"5.", 5},
        {"+.5", 0.5},
        {"-.5e1", -5},
        {"00012.50", 12.5},
        {"0.000123", 0.000123},
        {"1E+02", 100},
        {"1e-5", 1e-5},
        {"1e0000000000000000000002", 100},
        // Empty parts.
        {".", 0},
        {"-.", -0.0},
        {"e5", 0},
        {"-e5", -0.0},
        {"e+", 0},
        {"1e+", 1},
        {"1e-", 1},
        // Zeros keep the sign.
        {"0", 0},
        {"-0", -0.0},
        {"-0.000e7", -0.0},
        // Words, in any letter case.
        {"inf", kInf},
        {"+inf", kInf},
        {"-INF", -kInf},
        {"iNf", kInf},
        {"nan", kNaN},
        {"NaN", kNaN},
        {"-nan", kNaN},
        {"+NAN", kNaN},
        // Out of the double range, and denormals.
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"-1e-400", -0.0},
        {"1e-310", Strtod("1e-310")},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInf},
        // Long digit runs.
        {"1234567890123456789012345", Strtod("1234567890123456789012345")},
        {"0.1234567890123456789012345", Strtod("0.1234567890123456789012345")},
        {"1" + Zeros(300) + "e-300", 1},
        {"0." + Zeros(300) + "1e301", 1},
        {"1" + Zeros(1200), kInf},
        {"0." + Zeros(1200) + "1", 0},
        // The 20th significant digit rounds the 19-digit mantissa; later digits only count as
        // above the tie.
        {"12345678901234567895", Strtod("1234567890123456790e1")},
        {"123456789012345678951", Strtod("1234567890123456790e2")},
        {kHalfway + ".0005", 9007199254740992},
        {kHalfway + ".00050000001", 9007199254740994},
        {kHalfway + ".0004999", 9007199254740992},
        {kHalfway + ".0006", 9007199254740994},
        {kHalfway + ".0000000000001", 9007199254740992},
        // 2^53 + 3 is halfway too and ties to 2^53 + 4.
        {"9007199254740994.9995", 9007199254740996},
        {"9007199254740994.9994", 9007199254740994},
        // Written exponents from 100000 on count as 1000, below that as written.
        {"1e100000", kInf},
        {"-1e100000", -kInf},
        {"1e-100000", 0},
        {"0e100000", 0},
        {"-0e100000", -0.0},
        {"1" + Zeros(1500) + "e-100000", kInf},
        {"1" + Zeros(1500) + "e-99999", 0},
        {"0." + Zeros(1500) + "1e100000", 0},
        {"0." + Zeros(1500) + "1e99999", kInf},
        // 19 significant digits are taken as they are, from the 20th on they are rounded. Leading
        // zeros are not significant, trailing ones are.
        {"1234567890123456789", Strtod("1234567890123456789")},
        {"9999999999999999999", 1e19},
        {"18446744073709551615", Strtod("1844674407370955162e1")},
        {"0.000" + kHalfway + "000", Strtod("0.000" + kHalfway)},
        {"9007199254740993000", Strtod("9007199254740993000")},
        {"90071992547409930000", Strtod("9007199254740993e4")},
        {"9007199254740993.0000", 9007199254740992},
        {"9007199254740993.00001", 9007199254740992},
        {"9007199254740993000.01", Strtod("9007199254740993e3")},
        {"00000000000000000000000.000000000000000000001", 1e-21},
        {"12345678.87654321", Strtod("12345678.87654321")},
        {"1234567890123456789e-19", Strtod("0.1234567890123456789")},
        // Digit runs of every length around eight, read eight at a time.
        {"1234567", 1234567},
        {"12345678", 12345678},
        {"123456789", 123456789},
        {"1234567.8", 1234567.8},
        {"12345678.9", 12345678.9},
        {".12345678", 0.12345678},
        {"0.123456789", 0.123456789},
        {"-87654321.12345678e-5", Strtod("-87654321.12345678e-5")},
        // Mantissas up to 2^53 with exponents up to 22 convert in one exact operation; larger
        // mantissas and exponents up to 27 by integers.
        {"9007199254740992e22", Strtod("9007199254740992e22")},
        {"9007199254740993e22", Strtod("9007199254740993e22")},
        {"9007199254740992e-22", Strtod("9007199254740992e-22")},
        {"9007199254740993e-22", Strtod("9007199254740993e-22")},
        {"1e23", Strtod("1e23")},
        {"1e-23", Strtod("1e-23")},
        {"1234567890123456789e27", Strtod("1234567890123456789e27")},
        {"1234567890123456789e28", Strtod("1234567890123456789e28")},
        {"1234567890123456789e-27", Strtod("1234567890123456789e-27")},
        {"1234567890123456789e-28", Strtod("1234567890123456789e-28")},
        // Just above the midpoint between two doubles, by less than 2^-64 of the value: only the
        // remainder of dividing by the power of ten tells them from the midpoint.
        {"7083069286561937321e-26", Strtod("7083069286561937321e-26")},
        {"0.000000005533905150350192781", Strtod("5533905150350192781e-27")},
        {"1e-27", Strtod("1e-27")},
        {"1e-28", Strtod("1e-28")},
        {"9999999999999999999e27", Strtod("9999999999999999999e27")},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"1e9999", kInf},
        {"1e-9999", 0},
        {"-1e09999", -kInf},
        {"1e0022", 1e22},
    }));

TEST(ParseRealToken, NegativeZeroIsWrittenWithItsSign) {
  const std::optional<double> zero = ParseRealToken("-0");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(FormatReal(*zero, 6, 2), " -0.00");
}

// The value a decimal token must have, by the C library: the significant digits, the first 19 of
// them rounded by the rest (to nearest, ties to even), times the power of ten that puts them where
// the token has them.
double ExpectedValue(const std::string& token) {
  std::string text = token;
  std::string sign;
  if (text[0] == '-' || text[0] == '+') {
    sign = text.substr(0, 1);
    text.erase(0, 1);
  }
  long written_exponent = 0;
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string::npos) {
    written_exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
    text.erase(e);
  }
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string integer = text.substr(0, point);
  const std::string fraction = point < text.size() ? text.substr(point + 1) : "";
  // The value is 0.digits times 10 to the power `exponent`.
  std::string digits = integer + fraction;
  long exponent = static_cast<long>(integer.size()) + written_exponent;
  const std::size_t leading_zeros = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, leading_zeros);
  exponent -= static_cast<long>(leading_zeros);
  if (digits.empty()) return Strtod(sign + "0");
  if (digits.size() > 19) {
    const char next = digits[19];
    const bool beyond = digits.find_first_not_of('0', 20) != std::string::npos;
    digits.resize(19);
    const bool odd = (digits.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyond || odd))) {
      digits = std::to_string(std::stoull(digits) + 1);
      if (digits.size() > 19) {
        digits.pop_back();
        ++exponent;
      }
    }
  }
  exponent -= static_cast<long>(digits.size());
  return Strtod(sign + digits + "e" + std::to_string(exponent));
}

// Random digits, often zeros, nines and fives, so that leading and trailing zeros, carries and
// ties come up.
std::string RandomDigits(std::mt19937_64& random, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) {
    const auto pick = random() % 16;
    digits += pick < 10 ? static_cast<char>('0' + pick) : "00995"[pick % 5];
  }
  return digits;
}

std::string RandomSign(std::mt19937_64& random) {
  constexpr const char* kSigns[] = {"", "-", "+"};
  return kSigns[random() % 3];
}

// Digits with or without a point, then perhaps an exponent below 100000.
std::string RandomDecimalToken(std::mt19937_64& random) {
  std::string token = RandomSign(random);
  token += RandomDigits(random, random() % 4 == 0 ? random() % 26 : random() % 8);
  if (random() % 2 == 0) {
    token += '.';
    token += RandomDigits(random, random() % 4 == 0 ? random() % 26 : random() % 10);
  }
  if (token.find_first_of("0123456789") == std::string::npos) token += RandomDigits(random, 1);
  if (random() % 2 == 0) {
    token += "eE"[random() % 2];
    token += RandomSign(random);
    token += std::to_string(random() % 3 == 0 ? random() % 100000 : random() % 40);
  }
  return token;
}

TEST(ParseRealTokenProperty, AgreesWithTheCLibrary) {
  std::mt19937_64 random(20240618);
  for (int i = 0; i < 50'000; ++i) {
    const std::string token = RandomDecimalToken(random);
    const std::optional<double> parsed = ParseRealToken(token);
    ASSERT_TRUE(parsed.has_value()) << token;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*parsed),
              std::bit_cast<std::uint64_t>(ExpectedValue(token)))
        << token << ": " << *parsed << " instead of " << ExpectedValue(token);
  }
}

class ParseRealTokenMalformed : public testing::TestWithParam<std::string> {};

TEST_P(ParseRealTokenMalformed, IsRejected) {
  EXPECT_FALSE(ParseRealToken(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(, ParseRealTokenMalformed,
                         testing::Values("", "+", "-", "e", "1e", "-1E", ".e", "1,5", "0x10", "$10",
                                         "1.2.3", "1e5.0", "1e+5x", "1e+-5", "1e5e5", "--1", "+-1",
                                         "1-", "1+1", "1d5", "5f", "infinity", "in", "nanx", "Inf5",
                                         "inf.", "1 ", " 1",
                                         // Bytes next to the digits, in runs read eight at once.
                                         "12345678:", "1234567/8", "0.1234567:", "12345678\x80",
                                         "1234567\xb9", "87654321.1234567\xff", ":2345678",
                                         "/23456789"));

}  // namespace
}  // namespace matice
