#include "random.h"

namespace matice {

void RandomSource::Seed(std::uint32_t seed) {
  seed_ = seed;
  generator_.reset();
}

std::int32_t RandomSource::Next(std::int32_t limit) {
  if (!generator_) generator_.emplace(seed_);
  const std::uint64_t output = (*generator_)();
  if (limit <= 0) return 0;
  return static_cast<std::int32_t>((output * static_cast<std::uint64_t>(limit)) >> 32);
}

}  // namespace matice
