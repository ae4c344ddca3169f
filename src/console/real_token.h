// The grammar and value of a real number typed by the user.
#pragma once

#include <optional>
#include <string_view>

namespace matice {

// The value of `token` (a run of bytes above 32), or nothing when it is malformed.
std::optional<double> ParseRealToken(std::string_view token);

}  // namespace matice
