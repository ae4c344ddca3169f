/*
 * Builds the report as one string with CR LF line ends: the failing address, the fixed error text,
 * then one line per call-chain entry.
 */
#include "error_report.h"

namespace matice {
namespace {

std::string Hex16(std::uint64_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(16, '0');
  // Filling from the right keeps leading zeros: 0x1A ends in 001A.
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string UnhandledErrorReport(std::uint64_t address, std::span<const std::uint64_t> call_chain) {
  std::string report = "An unhandled exception occurred at $" + Hex16(address) + ":\r\n";
  report += "EInOutError: Invalid input\r\n";
  for (std::uint64_t frame : call_chain) report += "  $" + Hex16(frame) + "\r\n";
  report += "\r\n";
  return report;
}

}  // namespace matice
