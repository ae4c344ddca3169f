// The report written to standard error when a typed number is malformed,
// just before the process ends with status 217.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace matice {

inline constexpr int kMalformedNumberStatus = 217;

// `address` is where the failing read was called from; `call_chain` lists
// the return addresses above it, innermost first.
std::string UnhandledErrorReport(std::uint64_t address, std::span<const std::uint64_t> call_chain);

}  // namespace matice
