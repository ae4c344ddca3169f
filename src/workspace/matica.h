// `MATICA`: a square matrix of 20 x 20 reals, stored row by row, indexed
// M(I, J) with both indices 1..20 as the program writes them. Only the
// leading N x N block (N x (N+1) for a linear system) is in use.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace matice {

inline constexpr int kMaticaSize = 20;

struct MATICA {
  double& operator()(int row, int column) { return elements[Offset(row, column)]; }
  double operator()(int row, int column) const { return elements[Offset(row, column)]; }

  bool operator==(const MATICA&) const = default;

  // The dimension prompt keeps every index the program forms inside 1..20;
  // debug and sanitizer builds check that it does.
  static constexpr std::size_t Offset(int row, int column) {
    assert(row >= 1 && row <= kMaticaSize && column >= 1 && column <= kMaticaSize);
    return static_cast<std::size_t>(row - 1) * kMaticaSize + static_cast<std::size_t>(column - 1);
  }

  std::array<double, std::size_t{kMaticaSize} * kMaticaSize> elements{};
};

}  // namespace matice
