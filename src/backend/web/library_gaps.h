// What the C++ library of the Emscripten build (libc++ 13) lacks of C++20
// and C++17 and the program uses: std::bit_cast, and the conversions of
// doubles to and from text in <charconv>. Included before every file of
// that build (cmake/emscripten.cmake); a later library that has them makes
// this header empty.
//
// The conversions go through the C library's printf and strtod, which
// convert exactly and round once, as to_chars and from_chars do.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* conversion = "%.*g";
  if (format == chars_format::scientific) conversion = "%.*e";
  if (format == chars_format::fixed) conversion = "%.*f";
  if (format == chars_format::hex) conversion = "%.*a";
  char text[400];
  const int length = std::snprintf(text, sizeof text, conversion, precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first) {
    return {last, errc::value_too_large};
  }
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc{}};
}

// The decimal forms only: digits with an optional point and exponent, an
// optional minus sign before them.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  char text[800];
  const auto length = static_cast<size_t>(last - first);
  const bool starts_a_number =
      length > 0 && (*first == '-' || *first == '.' || (*first >= '0' && *first <= '9'));
  if (!starts_a_number || length >= sizeof text) return {first, errc::invalid_argument};
  std::memcpy(text, first, length);
  text[length] = '\0';
  char* end = nullptr;
  errno = 0;
  const double converted = std::strtod(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  const char* const stop = first + (end - text);
  // The C library also reports inexact denormals; only a result that left
  // the range of doubles counts, as with from_chars.
  if (errno == ERANGE && (converted == 0 || std::isinf(converted))) {
    return {stop, errc::result_out_of_range};
  }
  value = converted;
  return {stop, errc{}};
}

}  // namespace std

#endif
