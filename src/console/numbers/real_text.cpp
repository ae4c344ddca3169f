#include "real_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "exact_integers.h"

namespace matice {
namespace {

constexpr int kSignificantDigits = 17;
constexpr int kLongestFixedText = 255;
// Holds the longest fixed text; the exponential text is far shorter.
constexpr int kTextCapacity = kLongestFixedText + 1;
constexpr int kMinExponentDigits = 3;

using exact::kPowersOfFive;
using exact::kPowersOfTen;
using exact::Uint128;

// The significand and exponent are read from the bits of an IEEE double.
static_assert(std::numeric_limits<double>::is_iec559);

constexpr std::uint64_t kSignificandLimit = kPowersOfTen[kSignificantDigits];

// |x| rounded to 17 significant digits, to nearest with ties to even: 0.d1 d2 ... d17 times 10 to
// the power `exponent`, with `digits` the integer d1 d2 ... d17 (trailing zeros included).
// Zero has the digits 0 and the exponent 1.
struct Significand {
  std::uint64_t digits = 0;
  int exponent = 1;
};

// The exact product of a double and a power of ten: its integer part, and whether rounding to
// nearest with ties to even raises it by one.
struct ScaledValue {
  std::uint64_t whole = 0;
  bool round_up = false;
};

// significand * 2^binary_exponent * 10^scale, exactly, for an integer part from 10^16 to below
// 10^18.
//
// With scale >= 0 (at most 27), 10^scale is 5^scale * 2^scale: the 53-bit significand times
// 5^scale fits 117 bits, and the power of two is a shift whose dropped bits are the exact
// fraction. As the integer part exceeds 2^53, fewer than 63 bits are dropped, all from the low 64.
// A negative scale is only used for integers of 17 or more digits, whose binary exponent exceeds
// the magnitude of the scale; so dividing by 10^-scale is shifting by binary_exponent + scale and
// dividing by 5^-scale, whose remainder is exact and, 5^-scale being odd, never half of it.
ScaledValue Scaled(std::uint64_t significand, int binary_exponent, int scale) {
  if (scale < 0) {
    const Uint128 value = Uint128{significand} << (binary_exponent + scale);
    const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-scale)];
    const auto whole = static_cast<std::uint64_t>(value / divisor);
    const auto remainder = static_cast<std::uint64_t>(value - Uint128{whole} * divisor);
    return {whole, remainder > divisor / 2};
  }
  const Uint128 product = Uint128{significand} * kPowersOfFive[static_cast<std::size_t>(scale)];
  const int shift = binary_exponent + scale;
  if (shift >= 0) return {static_cast<std::uint64_t>(product << shift), false};
  const int dropped = -shift;
  const auto whole = static_cast<std::uint64_t>(product >> dropped);
  const std::uint64_t fraction =
      static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  return {whole, fraction > half || (fraction == half && whole % 2 != 0)};
}

// The range of floor(log2 |x|) that the integer arithmetic covers: from 2^-36 the scale is at
// most 27, so that 5^scale fits 64 bits; below 2^128 the integers fit 128 bits, and the scale is at
// least -23.
constexpr int kLowestExactBinaryExponent = -36;
constexpr int kHighestExactBinaryExponent = 127;

// floor(binary_exponent * log10(2)), by a fixed-point approximation of log10(2).
constexpr int DecimalExponentBelow(int binary_exponent) {
  return (binary_exponent * 78913) >> 18;
}

constexpr Uint128 PowerOfTen(int exponent) {
  Uint128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// 10^k <= 2^e < 10^(k+1) for k = DecimalExponentBelow(e) over the whole range; powers of two are
// never multiples of ten, so the second is 2^e / 10 < 10^k.
constexpr bool DecimalExponentBelowIsExact() {
  for (int e = kLowestExactBinaryExponent; e <= kHighestExactBinaryExponent; ++e) {
    const int k = DecimalExponentBelow(e);
    if (e >= 0) {
      const Uint128 power_of_two = Uint128{1} << e;
      if (PowerOfTen(k) > power_of_two || power_of_two / 10 >= PowerOfTen(k)) return false;
    } else {
      // 10^-(k+1) < 2^-e <= 10^-k
      const Uint128 power_of_two = Uint128{1} << -e;
      if (power_of_two > PowerOfTen(-k) || PowerOfTen(-k - 1) >= power_of_two) return false;
    }
  }
  return true;
}
static_assert(DecimalExponentBelowIsExact());

// Shortcut of SignificandByText; FormatRealProperty.AgreesWithExactDecimalExpansion and
// .AgreesAtBoundaries hold both to an independent exact expansion.
// The exact way for the usual magnitudes, 2^-36 <= |x| < 2^128: |x| * 10^scale is computed
// exactly for the scale that gives it 17 integer digits, then rounded once, to nearest with ties
// to even.
std::optional<Significand> SignificandByIntegers(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int top_bit = static_cast<int>(bits >> 52) - 1023;
  // Also excludes zero and the denormals, whose biased exponent is 0.
  if (top_bit < kLowestExactBinaryExponent || top_bit > kHighestExactBinaryExponent) {
    return std::nullopt;
  }
  constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
  const std::uint64_t significand = (bits & (kHiddenBit - 1)) | kHiddenBit;
  const int binary_exponent = top_bit - 52;
  // 10^k <= 2^top_bit <= |x| < 2^(top_bit + 1) < 10^(k + 2), so |x| * 10^(16 - k) has 17 or 18
  // integer digits; with 18, one power of ten less is right.
  int scale = kSignificantDigits - 1 - DecimalExponentBelow(top_bit);
  ScaledValue scaled = Scaled(significand, binary_exponent, scale);
  if (scaled.whole >= kSignificandLimit) scaled = Scaled(significand, binary_exponent, --scale);
  // Rounding up never reaches 10^17: no double of this range lies within half a unit of the 17th
  // digit below a power of ten (FormatRealProperty.AgreesAtBoundaries tries the nearest ones).
  return Significand{scaled.whole + (scaled.round_up ? 1 : 0), kSignificantDigits - scale};
}

// For the remaining magnitudes. std::to_chars with a precision converts the binary value exactly
// and rounds once, to nearest with ties to even. Scaling by a power of ten in floating point
// instead could move the 17th digit by one, and that digit can decide the rounding of the
// decimals.
Significand SignificandByText(double magnitude) {
  // One digit, the point, 16 digits, "e", the sign and two or three exponent digits.
  char text[32];
  char* const end = std::to_chars(text, text + sizeof text, magnitude,
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;
  Significand number;
  number.digits = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i <= kSignificantDigits; ++i) {
    number.digits = number.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  const char* const exponent_sign = text + kSignificantDigits + 2;
  int exponent = 0;
  std::from_chars(exponent_sign + 1, end, exponent);
  number.exponent = (*exponent_sign == '-' ? -exponent : exponent) + 1;
  return number;
}

Significand SignificandOf(double magnitude) {
  if (magnitude == 0) return {};
  if (const auto exact = SignificandByIntegers(magnitude)) return *exact;
  return SignificandByText(magnitude);
}

// Besides a tail from one half on, a tail of four or more digits that lies less than 20 units of
// its last digit below one half rounds up (4, then nines, then 8 or 9, then any digit): such digits
// come from a decimal half (1.005, 2.675) that the double holds just below the tie, and the user
// expects it written rounded up, as on paper. `tail` is not zero and has `length` digit places;
// its trailing zeros are not digits of the tail.
bool TailRoundsUp(std::uint64_t tail, int length) {
  std::uint64_t half = 5 * kPowersOfTen[static_cast<std::size_t>(length - 1)];
  if (tail >= half) return true;
  // Such a tail, with any trailing zeros, is at least 0.49 of a unit of the last kept digit; most
  // tails end here without counting their zeros.
  if (tail < half - half / 50) return false;
  while (tail % 10 == 0) {
    tail /= 10;
    half /= 10;
    --length;
  }
  return length >= 4 && tail >= half - 20;
}

// The first `kept` digits of the significand (0 <= kept <= 17) as an integer, rounded by the
// dropped tail; its value is that integer times 10 to the power (exponent - kept). Rounding up
// carries through nines and can give 10^kept, also when no digit is kept.
std::uint64_t KeptDigits(const Significand& number, int kept) {
  if (kept >= kSignificantDigits) return number.digits;
  const int dropped = kSignificantDigits - kept;
  const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(dropped)];
  const std::uint64_t tail = number.digits % unit;
  const std::uint64_t digits = number.digits / unit;
  return tail != 0 && TailRoundsUp(tail, dropped) ? digits + 1 : digits;
}

// The digits of the text: 0.d1 ... d(count) times 10 to the power `exponent`, possibly with
// trailing zeros. No digits stand for zero.
struct DecimalDigits {
  char text[kSignificantDigits + 3]{};
  int count = 0;
  int exponent = 1;

  std::string_view View() const { return {text, static_cast<std::size_t>(count)}; }
};

// The significand rounded to `kept` digits, 0 <= kept <= 17, as text. A carry out of the first
// kept digit leaves the single digit 1 and raises the exponent by one.
DecimalDigits RoundedToDigits(const Significand& number, int kept) {
  DecimalDigits rounded;
  rounded.exponent = number.exponent;
  std::uint64_t digits = KeptDigits(number, kept);
  if (digits == 0) return rounded;
  if (digits == kPowersOfTen[static_cast<std::size_t>(kept)]) {
    digits = 1;
    ++rounded.exponent;
  }
  const char* const end =
      std::to_chars(rounded.text, rounded.text + sizeof rounded.text, digits).ptr;
  rounded.count = static_cast<int>(end - rounded.text);
  return rounded;
}

// A fixed-size character buffer, so that the text is composed without touching the heap. Room in
// front of the text takes the blanks of the field, so that the result is copied only once.
class TextBuilder {
 public:
  explicit TextBuilder(RealTextBuffer& buffer) : text_(buffer.data()) {}

  void Put(char c) { text_[end_++] = c; }
  void Put(std::string_view part) {
    std::memcpy(text_ + end_, part.data(), part.size());
    end_ += static_cast<int>(part.size());
  }
  void Repeat(char c, int count) {
    if (count <= 0) return;
    std::memset(text_ + end_, c, static_cast<std::size_t>(count));
    end_ += count;
  }
  // `length` characters for the caller to fill in.
  char* Extend(int length) {
    char* const part = text_ + end_;
    end_ += length;
    return part;
  }

  // Blanks in front make a shorter text `width` long (width at most kFieldRoom); a longer one
  // stays as it is.
  std::string_view RightAligned(int width) {
    const int length = end_ - kFieldRoom;
    const int blanks = std::clamp(width - length, 0, kFieldRoom);
    // Most fields need only a few blanks: eight are put in one fixed-size store.
    std::memset(text_ + kFieldRoom - kFewBlanks, ' ', kFewBlanks);
    if (blanks > kFewBlanks) {
      std::memset(text_ + kFieldRoom - blanks, ' ', static_cast<std::size_t>(blanks - kFewBlanks));
    }
    return {text_ + kFieldRoom - blanks, static_cast<std::size_t>(end_ - kFieldRoom + blanks)};
  }

  static constexpr int kFieldRoom = 255;

 private:
  static constexpr int kFewBlanks = 8;
  static_assert(kFieldRoom + kTextCapacity <= std::tuple_size_v<RealTextBuffer>);
  char* text_;
  int end_ = kFieldRoom;
};

int FixedLength(bool negative, const Significand& number, int decimals) {
  const int integer_length = number.digits != 0 && number.exponent > 0 ? number.exponent : 1;
  return (negative ? 1 : 0) + integer_length + (decimals > 0 ? 1 + decimals : 0);
}

// "00" to "99", so that digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last `count` decimal digits of `units` in front of `end`, leading zeros included,
// and removes them from `units`; returns the first written.
char* PutLastDigits(char* end, std::uint64_t& units, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[static_cast<std::size_t>(2 * (units % 100))], 2);
    units /= 100;
  }
  if (count > 0) {
    *--end = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  return end;
}

// The text of units / 10^decimals: `integer_length` integer digits (more than one only without
// leading zeros), then, when decimals > 0, a point and exactly `decimals` digits. Written from the
// last digit on, as the divisions give them.
void WriteUnits(TextBuilder& text, std::uint64_t units, int integer_length, int decimals) {
  const int length = integer_length + (decimals > 0 ? 1 + decimals : 0);
  char* position = text.Extend(length) + length;
  if (decimals > 0) {
    position = PutLastDigits(position, units, decimals);
    *--position = '.';
  }
  PutLastDigits(position, units, integer_length);
}

// When the decimals drop digits of the significand, or keep exactly all 17, the kept digits form
// an integer of at most 17 digits that is the text's value in units of the last decimal, so the
// text comes straight from that integer. `kept` = exponent + decimals is at most 17.
void WriteRoundedFixed(TextBuilder& text, bool negative, const Significand& number, int kept,
                       int decimals) {
  const std::uint64_t units = kept < 0 ? 0 : KeptDigits(number, kept);
  // A carry out of the first kept digit gives one integer digit more.
  const bool carried = kept >= 0 && units == kPowersOfTen[static_cast<std::size_t>(kept)];
  const int integer_length = std::max(number.exponent + (carried ? 1 : 0), 1);
  if (negative) text.Put('-');
  WriteUnits(text, units, integer_length, decimals);
}

// More decimals than the 17 digits reach: nothing is rounded, and zeros follow the digits.
void WriteFixed(TextBuilder& text, bool negative, const DecimalDigits& number, int decimals) {
  if (negative) text.Put('-');
  const std::string_view digits = number.View();
  std::size_t integer_digits = 0;
  if (number.count > 0 && number.exponent > 0) {
    integer_digits = std::min(digits.size(), static_cast<std::size_t>(number.exponent));
    text.Put(digits.substr(0, integer_digits));
    text.Repeat('0', number.exponent - static_cast<int>(integer_digits));
  } else {
    text.Put('0');
  }
  if (decimals <= 0) return;
  text.Put('.');
  const int leading_zeros = number.exponent < 0 ? std::min(-number.exponent, decimals) : 0;
  const std::string_view fraction_digits = digits.substr(integer_digits);
  text.Repeat('0', leading_zeros);
  text.Put(fraction_digits);
  text.Repeat('0', decimals - leading_zeros - static_cast<int>(fraction_digits.size()));
}

void WriteExponent(TextBuilder& text, int exponent) {
  // Negative only for a magnitude below 1 with 253 decimals or more; FormatReal takes 216 at most.
  text.Put(exponent < 0 ? '-' : '+');
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
  const auto length = static_cast<int>(end - digits);
  text.Repeat('0', kMinExponentDigits - length);
  text.Put({digits, static_cast<std::size_t>(length)});
}

// The wider the field, the more significant digits, between 2 and 17; the text may still be
// wider than the field.
void WriteExponential(TextBuilder& text, bool negative, const Significand& number, int width) {
  const int mantissa_digits = std::clamp(width - 7, 2, kSignificantDigits);
  const DecimalDigits rounded = RoundedToDigits(number, mantissa_digits);
  const std::string_view digits = rounded.View();
  text.Put(negative ? '-' : ' ');
  text.Put(digits[0]);
  text.Put('.');
  text.Put(digits.substr(1));
  text.Repeat('0', mantissa_digits - static_cast<int>(digits.size()));
  text.Put('E');
  WriteExponent(text, rounded.exponent - 1);
}

// Rounding to the decimals can add an integer digit only when it drops some of the 17 digits, and
// then the text is far below the limit; so the layout can be chosen before rounding.
void WriteFinite(TextBuilder& text, double x, int width, int decimals) {
  const bool negative = std::signbit(x);
  const Significand number = SignificandOf(std::fabs(x));
  const int kept = number.exponent + decimals;
  if (FixedLength(negative, number, decimals) > kLongestFixedText) {
    WriteExponential(text, negative, number, width);
  } else if (kept <= kSignificantDigits) {
    WriteRoundedFixed(text, negative, number, kept, decimals);
  } else {
    WriteFixed(text, negative, RoundedToDigits(number, kSignificantDigits), decimals);
  }
}

}  // namespace

std::string_view FormatReal(double x, int width, int decimals, RealTextBuffer& buffer) {
  TextBuilder text(buffer);
  if (std::isnan(x)) {
    text.Put("Nan");
  } else if (std::isinf(x)) {
    text.Put(x < 0 ? "-Inf" : "+Inf");
  } else {
    WriteFinite(text, x, width, decimals);
  }
  return text.RightAligned(width);
}

std::string FormatReal(double x, int width, int decimals) {
  RealTextBuffer buffer;
  return std::string(FormatReal(x, width, decimals, buffer));
}

}  // namespace matice
