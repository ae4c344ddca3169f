// Prints the program's texts of numbers for a fixed, pseudo-random set of
// values and tokens: written reals, and the values of real and integer
// tokens. Built natively and for WebAssembly, whose C++ library differs
// (web/test/numbers.test.mjs compares the two outputs line by line).
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "console/numbers/integer_token.h"
#include "console/numbers/real_text.h"
#include "console/numbers/real_token.h"

namespace {

constexpr int kCases = 20000;

std::mt19937_64 generator(20261231);

std::uint64_t Below(std::uint64_t limit) {
  return generator() % limit;
}

// Any finite double, a decimal with a tie in its third decimal, or a small
// integer times a power of ten: the last two meet the rounding of the
// fields at their edges.
double AnyValue() {
  switch (Below(3)) {
    case 0: {
      double value = 0;
      do value = std::bit_cast<double>(generator());
      while (!std::isfinite(value));
      return value;
    }
    case 1:
      return (static_cast<double>(Below(2000000)) - 1000000.0 + 0.5) / 100.0;
    default:
      return static_cast<double>(Below(100000)) * std::pow(10.0, static_cast<int>(Below(60)) - 30);
  }
}

std::string Digits(int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
  return digits;
}

// A well-formed real token mostly, with signs, points and exponents of any
// size, and now and then one that is not.
std::string AnyRealToken() {
  std::string token;
  if (Below(3) == 0) token += Below(2) == 0 ? '-' : '+';
  token += Digits(static_cast<int>(Below(25)));
  if (Below(2) == 0) token += '.' + Digits(static_cast<int>(Below(25)));
  if (Below(2) == 0) {
    token += Below(2) == 0 ? 'e' : 'E';
    if (Below(2) == 0) token += '-';
    token += std::to_string(Below(2) == 0 ? Below(30) : Below(400));
  }
  if (Below(50) == 0) token += 'x';
  return token;
}

std::string AnyIntegerToken() {
  static constexpr char kAlphabet[] = "0123456789abcdefABCDEFxX$&%+-";
  std::string token;
  const auto length = 1 + Below(20);
  for (std::uint64_t i = 0; i < length; ++i) token += kAlphabet[Below(sizeof kAlphabet - 1)];
  return token;
}

void PrintReal(double value, int width, int decimals) {
  std::printf("w %016" PRIx64 " %d %d [%s]\n", std::bit_cast<std::uint64_t>(value), width, decimals,
              matice::FormatReal(value, width, decimals).c_str());
}

void PrintRealToken(const std::string& token) {
  const std::optional<double> value = matice::ParseRealToken(token);
  if (value) {
    std::printf("r %s %016" PRIx64 "\n", token.c_str(), std::bit_cast<std::uint64_t>(*value));
  } else {
    std::printf("r %s -\n", token.c_str());
  }
}

void PrintIntegerToken(const std::string& token) {
  const std::optional<std::int64_t> value = matice::ParseIntegerToken(token);
  if (value) {
    std::printf("i %s %" PRId64 "\n", token.c_str(), *value);
  } else {
    std::printf("i %s -\n", token.c_str());
  }
}

}  // namespace

int main() {
  for (int i = 0; i < kCases; ++i) {
    const double value = AnyValue();
    PrintReal(value, 6, 2);
    PrintReal(value, 5, 2);
    // One draw after the other: the order of a call's arguments is the
    // compiler's.
    const auto width = static_cast<int>(Below(30));
    const auto decimals = static_cast<int>(Below(40));
    PrintReal(value, width, decimals);
    PrintRealToken(AnyRealToken());
    PrintRealToken(matice::FormatReal(value, 0, static_cast<int>(Below(20))));
    PrintIntegerToken(AnyIntegerToken());
  }
}
