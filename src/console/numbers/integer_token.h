// The grammar and value of an integer typed by the user: an optional sign,
// an optional base prefix ("$", "x", "X", "0x", "0X" hexadecimal, "&" octal,
// "%" binary) and digits of the base. A decimal value must fit in 64 signed
// bits; a prefixed one may use all 64 bits as a two's-complement pattern.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace matice {

// The value of `token` (a run of bytes above 32), or nothing when it is malformed.
std::optional<std::int64_t> ParseIntegerToken(std::string_view token);

}  // namespace matice
