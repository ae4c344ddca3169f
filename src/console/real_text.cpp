#include "real_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace matice {
namespace {

constexpr int kSignificantDigits = 17;
constexpr int kLongestFixedText = 255;
// Holds the longest fixed text; the exponential text is far shorter. Blanks for the width are
// added only in the returned string.
constexpr int kTextCapacity = kLongestFixedText + 1;
constexpr int kMinExponentDigits = 3;

// |x| = 0.d1 d2 ... dn times 10 to the power `exponent`, with dn not 0.
// Zero has no digits and the exponent 1.
struct DecimalDigits {
  // std::to_chars writes its scientific text here; the first digit is then moved over the point,
  // so that the digits start at text[1] without being copied.
  char text[32];
  int count = 0;
  int exponent = 1;

  char* Digits() { return text + 1; }
  std::string_view View() const { return {text + 1, static_cast<std::size_t>(count)}; }
};

// A fixed-size character buffer, so that the text is composed without touching the heap.
class TextBuilder {
 public:
  void Put(char c) { text_[length_++] = c; }
  void Put(std::string_view part) {
    std::memcpy(text_ + length_, part.data(), part.size());
    length_ += static_cast<int>(part.size());
  }
  void Repeat(char c, int count) {
    if (count <= 0) return;
    std::memset(text_ + length_, c, static_cast<std::size_t>(count));
    length_ += count;
  }
  std::string_view View() const { return {text_, static_cast<std::size_t>(length_)}; }

 private:
  char text_[kTextCapacity];
  int length_ = 0;
};

// [first, last) follows the "e" of std::to_chars' scientific form: a sign and digits.
int ParseScientificExponent(const char* first, const char* last) {
  int magnitude = 0;
  std::from_chars(first + 1, last, magnitude);
  return *first == '-' ? -magnitude : magnitude;
}

// std::to_chars with a precision converts the binary value exactly and rounds once, to nearest
// with ties to even. Scaling by a power of ten in floating point instead could move the 17th digit
// by one, and that digit can decide the rounding of the decimals.
DecimalDigits SignificandOf(double magnitude) {
  DecimalDigits number;
  if (magnitude == 0) return number;
  // One digit, the point, 16 digits, "e", the sign and two or three exponent digits.
  char* const end = std::to_chars(number.text, number.text + sizeof number.text, magnitude,
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;
  number.text[1] = number.text[0];
  number.exponent = ParseScientificExponent(number.text + kSignificantDigits + 2, end) + 1;
  number.count = kSignificantDigits;
  while (number.text[number.count] == '0') --number.count;
  return number;
}

// Besides a tail from one half on, a tail of four or more digits that lies less than 20 units of
// its last digit below one half rounds up (4, then nines, then 8 or 9, then any digit): such digits
// come from a decimal half (1.005, 2.675) that the double holds just below the tie, and the user
// expects it written rounded up, as on paper.
bool TailRoundsUp(std::string_view tail) {
  if (tail[0] >= '5') return true;
  if (tail[0] != '4' || tail.size() < 4) return false;
  const bool nines_inside = tail.substr(1, tail.size() - 3).find_first_not_of('9') == tail.npos;
  return nines_inside && tail[tail.size() - 2] >= '8';
}

void AddOneToLastDigit(DecimalDigits& number) {
  char* const digits = number.Digits();
  while (number.count > 0 && digits[number.count - 1] == '9') --number.count;
  if (number.count == 0) {
    digits[0] = '1';
    number.count = 1;
    ++number.exponent;
    return;
  }
  ++digits[number.count - 1];
}

// Keeps the first `kept` digits; a negative count leaves no digits at all, that is zero.
void RoundToDigits(DecimalDigits& number, int kept) {
  if (kept >= number.count) return;
  if (kept < 0) {
    number.count = 0;
    return;
  }
  const bool round_up = TailRoundsUp(number.View().substr(static_cast<std::size_t>(kept)));
  number.count = kept;
  if (round_up) AddOneToLastDigit(number);
}

bool HasIntegerDigits(const DecimalDigits& number) {
  return number.count > 0 && number.exponent > 0;
}

int FixedLength(bool negative, const DecimalDigits& number, int decimals) {
  const int integer_length = HasIntegerDigits(number) ? number.exponent : 1;
  return (negative ? 1 : 0) + integer_length + (decimals > 0 ? 1 + decimals : 0);
}

// `number` is already rounded to `decimals`, so its digits fit into the fraction.
void WriteFixed(TextBuilder& text, bool negative, const DecimalDigits& number, int decimals) {
  if (negative) text.Put('-');
  const std::string_view digits = number.View();
  std::size_t integer_digits = 0;
  if (HasIntegerDigits(number)) {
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
  text.Put(exponent < 0 ? '-' : '+');
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
  const auto length = static_cast<int>(end - digits);
  text.Repeat('0', kMinExponentDigits - length);
  text.Put({digits, static_cast<std::size_t>(length)});
}

// The wider the field, the more significant digits, between 2 and 17; the text may still be
// wider than the field.
void WriteExponential(TextBuilder& text, bool negative, DecimalDigits& number, int width) {
  const int mantissa_digits = std::clamp(width - 7, 2, kSignificantDigits);
  RoundToDigits(number, mantissa_digits);
  const std::string_view digits = number.View();
  text.Put(negative ? '-' : ' ');
  text.Put(digits[0]);
  text.Put('.');
  text.Put(digits.substr(1));
  text.Repeat('0', mantissa_digits - static_cast<int>(digits.size()));
  text.Put('E');
  WriteExponent(text, number.exponent - 1);
}

// Rounding to the decimals can add an integer digit only when it drops some of the 17 digits, and
// then the text is far below the limit; so the layout can be chosen before rounding.
void WriteFinite(TextBuilder& text, double x, int width, int decimals) {
  const bool negative = std::signbit(x);
  DecimalDigits number = SignificandOf(std::fabs(x));
  if (FixedLength(negative, number, decimals) <= kLongestFixedText) {
    RoundToDigits(number, number.exponent + decimals);
    WriteFixed(text, negative, number, decimals);
  } else {
    WriteExponential(text, negative, number, width);
  }
}

std::string RightAligned(std::string_view text, int width) {
  const std::size_t length = std::max(text.size(), static_cast<std::size_t>(std::max(width, 0)));
  std::string aligned(length, ' ');
  std::memcpy(aligned.data() + (length - text.size()), text.data(), text.size());
  return aligned;
}

}  // namespace

std::string FormatReal(double x, int width, int decimals) {
  TextBuilder text;
  if (std::isnan(x)) {
    text.Put("Nan");
  } else if (std::isinf(x)) {
    text.Put(x < 0 ? "-Inf" : "+Inf");
  } else {
    WriteFinite(text, x, width, decimals);
  }
  return RightAligned(text.View(), width);
}

}  // namespace matice
