// The grammar and value of a real number typed by the user.
#pragma once

#include <optional>
#include <string_view>

namespace matice {

// The value of `token` (a run of bytes above 32), or nothing when it is malformed.
//
// A token is an optional sign, then either "Inf" or "Nan" in any letter case, or decimal digits
// with an optional "." and an optional exponent: "E" or "e", an optional sign and digits. Either
// side of the point may be empty, so "." and "e5" read as zero; "1e+" reads as 1, "1e" is
// malformed. The first 19 significant digits count, rounded by the 20th; the result is the
// nearest double, or an infinity or a zero with the token's sign beyond the double range.
std::optional<double> ParseRealToken(std::string_view token);

}  // namespace matice
