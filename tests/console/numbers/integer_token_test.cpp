/*
 * Runs ParseIntegerToken over a table of tokens, each paired with the 64-bit value it must give or
 * with nothing when it must be refused.
 */
#include "console/numbers/integer_token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace matice {
namespace {

struct IntegerCase {
  std::string token;
  std::optional<std::int64_t> value;  // nothing: malformed

  friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }
};

class IntegerTokenTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTokenTest, ParsesOrRefuses) {
  // Comparing the optionals checks both outcomes at once: two empty ones are equal, and an empty
  // one never equals a parsed 0.
  EXPECT_EQ(ParseIntegerToken(GetParam().token), GetParam().value) << GetParam().token;
}

constexpr std::optional<std::int64_t> kMalformed = std::nullopt;

// A sign comes before the base prefix, so "-$1" is -1, and "&17" is octal, 8 + 7 = 15. Hex digits
// may fill all 64 bits and are read as two's complement, which makes sixteen Fs -1, while a 65th
// bit is refused. Decimals must fit the signed range: 9223372036854775808 is refused, yet the same
// digits after a minus give INT64_MIN.
INSTANTIATE_TEST_SUITE_P(
    , IntegerTokenTest,
    ::testing::Values(
        IntegerCase{"7", 7}, IntegerCase{"-5", -5}, IntegerCase{"+8", 8}, IntegerCase{"00012", 12},
        IntegerCase{"0", 0}, IntegerCase{"-0", 0}, IntegerCase{"$ff", 255}, IntegerCase{"$FF", 255},
        IntegerCase{"x10", 16}, IntegerCase{"X10", 16}, IntegerCase{"0x1f", 31},
        IntegerCase{"-0x1F", -31}, IntegerCase{"0X10", 16}, IntegerCase{"%101", 5},
        IntegerCase{"&17", 15}, IntegerCase{"$FFFFFFFFFFFFFFFF", -1},
        IntegerCase{"$8000000000000000", INT64_MIN}, IntegerCase{"-$1", -1},
        IntegerCase{"9223372036854775807", INT64_MAX},
        IntegerCase{"-9223372036854775808", INT64_MIN}, IntegerCase{"4294967297", 4294967297},
        IntegerCase{"9223372036854775808", kMalformed},
        IntegerCase{"-9223372036854775809", kMalformed},
        IntegerCase{"$10000000000000000", kMalformed},
        IntegerCase{"99999999999999999999", kMalformed}, IntegerCase{"12abc", kMalformed},
        IntegerCase{"1.5", kMalformed}, IntegerCase{"1e3", kMalformed},
        IntegerCase{"&8", kMalformed}, IntegerCase{"%2", kMalformed},
        IntegerCase{"$fg", kMalformed}, IntegerCase{"+", kMalformed}, IntegerCase{"-", kMalformed},
        IntegerCase{"$", kMalformed}, IntegerCase{"0x", kMalformed}, IntegerCase{"%", kMalformed},
        IntegerCase{"&", kMalformed}, IntegerCase{"x", kMalformed}, IntegerCase{"--1", kMalformed},
        IntegerCase{"+-1", kMalformed}, IntegerCase{"1-", kMalformed},
        IntegerCase{"", kMalformed}));

}  // namespace
}  // namespace matice
