/*
 * Reads a system clock as whole milliseconds, computed in 64 bits.
 */
#include "clock.h"

#include <time.h>

namespace matice::posix {
namespace {

// The time structure is taken from clock_gettime's own signature.
template <typename Time>
std::int64_t Milliseconds(int (*get_time)(clockid_t, Time*), clockid_t clock) {
  Time now{};
  get_time(clock, &now);
  // Widening before the multiplication keeps a narrow seconds type from overflowing; 2 s and
  // 345678901 ns give 2345.
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::int64_t Milliseconds(clockid_t clock) {
  return Milliseconds(&clock_gettime, clock);
}

}  // namespace

std::uint32_t TickCount() {
#ifdef CLOCK_BOOTTIME
  // The cast wraps to 0 after 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>(Milliseconds(CLOCK_BOOTTIME));
#else
  return static_cast<std::uint32_t>(Milliseconds(CLOCK_MONOTONIC));
#endif
}

std::int64_t MonotonicMs() {
  return Milliseconds(CLOCK_MONOTONIC);
}

}  // namespace matice::posix
