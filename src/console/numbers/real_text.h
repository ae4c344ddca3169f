// The text of a real number as the program writes it: fixed-point, rounded
// to a number of decimals, right-aligned in a field width, never cut.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace matice {

// `width` is 0..255, `decimals` 0..216.
//
// The value is first taken to 17 significant digits; the decimals are rounded from those digits,
// so 1.005 and 2.675 come out rounded up as they were typed. NaN is "Nan", infinities are "+Inf"
// and "-Inf", a set sign bit always shows as "-" (also for zeros), and a number whose fixed text
// would exceed 255 characters is written in exponential form, as " 1.0E+300".
std::string FormatReal(double x, int width, int decimals);

// Room for any such text: the blanks of the widest field in front of the longest fixed text.
using RealTextBuffer = std::array<char, 512>;

// The same text, composed in `buffer` and viewed there, for a caller that writes it at once.
std::string_view FormatReal(double x, int width, int decimals, RealTextBuffer& buffer);

}  // namespace matice
