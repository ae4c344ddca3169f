// The program's pseudo-random integers: the reference MT19937 generator,
// initialised from a 32-bit seed at the first draw after seeding.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace matice {

class RandomSource {
 public:
  void Seed(std::uint32_t seed);
  // 0..limit-1: the high 32 bits of the next output times `limit`; 0 when
  // `limit` is not positive.
  std::int32_t Next(std::int32_t limit);

 private:
  std::uint32_t seed_ = 0;
  std::optional<std::mt19937> generator_;
};

}  // namespace matice
