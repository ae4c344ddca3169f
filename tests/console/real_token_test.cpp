#include "real_token.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "real_text.h"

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
    Valid, ParseRealTokenValue,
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
    }));

TEST(ParseRealToken, NegativeZeroIsWrittenWithItsSign) {
  const std::optional<double> zero = ParseRealToken("-0");
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(FormatReal(*zero, 6, 2), " -0.00");
}

class ParseRealTokenMalformed : public testing::TestWithParam<std::string> {};

TEST_P(ParseRealTokenMalformed, IsRejected) {
  EXPECT_FALSE(ParseRealToken(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Malformed, ParseRealTokenMalformed,
                         testing::Values("", "+", "-", "e", "1e", "-1E", ".e", "1,5", "0x10", "$10",
                                         "1.2.3", "1e5.0", "1e+5x", "1e+-5", "1e5e5", "--1", "+-1",
                                         "1-", "1+1", "1d5", "5f", "infinity", "in", "nanx", "Inf5",
                                         "inf.", "1 ", " 1"));

}  // namespace
}  // namespace matice
