// The clocks the backend reads.
#pragma once

#include <cstdint>

namespace matice::posix {

// Milliseconds since the system started, low 32 bits, as a PC's tick count:
// the boot-time clock, which goes on during suspend, where there is one.
std::uint32_t TickCount();

// Milliseconds on a clock that never jumps, for timeouts.
std::int64_t MonotonicMs();

}  // namespace matice::posix
