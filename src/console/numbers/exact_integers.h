// The integer arithmetic that the text of reals and the real grammar share:
// exact powers of ten and five, and 128-bit integers for exact products.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace matice::exact {

__extension__ typedef unsigned __int128 Uint128;

template <std::size_t Count>
constexpr std::array<std::uint64_t, Count> PowersOf(std::uint64_t base) {
  std::array<std::uint64_t, Count> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= base;
  }
  return powers;
}

// Up to 10^19 and 5^27, the largest powers that fit 64 bits.
inline constexpr auto kPowersOfTen = PowersOf<20>(10);
inline constexpr auto kPowersOfFive = PowersOf<28>(5);

}  // namespace matice::exact
