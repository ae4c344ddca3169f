// The control bytes the console layer gives a meaning to, in its output and
// as keys of the line editor.
#pragma once

#include <cstdint>

namespace matice::control {

inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kCarriageReturn = 13;  // also the Enter key
inline constexpr std::uint8_t kCtrlS = 19;
inline constexpr std::uint8_t kCtrlY = 25;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kDelete = 127;  // what most terminals send for Backspace

}  // namespace matice::control
