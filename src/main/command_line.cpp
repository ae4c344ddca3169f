#include "command_line.h"

#include <cstdio>
#include <utility>

namespace matice {
namespace {

constexpr std::string_view kHelp = R"(Usage: matice [--help | --version]

Practise operations on square matrices of real numbers at a text console:
type matrices in or fill them with random integers, transpose and turn them,
add, subtract, multiply or divide them by an integer, form the sum and the
product of two matrices, and solve linear systems by Gaussian elimination.
The dialogue is in Slovak, without diacritics.

At start-up answer 1 (one matrix) or 2 (two matrices) and press Enter. With
one matrix a second answer follows: 0 shows the matrix as a linear system of
N rows of N+1 values, any other number as a square matrix. Then each menu
key acts at once:

  one matrix    a dimension  b type in  c random  d scalar operations
                e transpose  f turn clockwise  g turn counter-clockwise
                h zero  i type in a linear system  j solve it  z end
  two matrices  a dimension  b type in M1  c random M1  d type in M2
                e random M2  f M3 = M1 + M2  g M3 = M1 x M2  h zero  z end

Numbers are typed on a line of their own and ended with Enter. Backspace
erases the last character and Esc the line; Left, Right, Home and End move.

Options:
  --help     print this help and end
  --version  print the version and end

Exit status:
  0    ended with z, after a start-up answer other than 1 or 2, or at the
       end of an input that is not a terminal
  1    the transcript, the help or the version could not be written (a full
       disk, a closed pipe)
  2    a wrong argument
  217  a malformed number was typed
  130, 143, 129
       ended by Ctrl+C, SIGTERM or SIGHUP (128 plus the signal's number)

The manual page matice(1) tells more.
)";

bool IsControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20 || code == 0x7F;
}

CommandLineAnswer Refuse(std::string_view argument, std::string_view why) {
  CommandLineAnswer answer;
  answer.standard_error = "matice: " + std::string(why) + " '" + PrintableArgument(argument) +
                          "'; see 'matice --help'\n";
  answer.exit_status = kWrongArgumentStatus;
  return answer;
}

CommandLineAnswer Print(std::string text, std::string name) {
  CommandLineAnswer answer;
  answer.standard_output = std::move(text);
  answer.output_name = std::move(name);
  return answer;
}

}  // namespace

std::string HelpText() {
  return std::string(kHelp);
}

std::string WriteFailureMessage(std::string_view what, std::string_view reason) {
  return "matice: cannot write " + std::string(what) + ": " + std::string(reason) + "\n";
}

std::string PrintableArgument(std::string_view argument) {
  std::string text;
  for (const char byte : argument) {
    if (!IsControlByte(byte)) {
      text += byte;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(byte));
    text += escaped;
  }
  return text;
}

CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.empty()) {
    CommandLineAnswer answer;
    answer.runs_program = true;
    return answer;
  }
  const std::string_view first = arguments.front();
  if (first != "--help" && first != "--version") return Refuse(first, "unknown argument");
  if (arguments.size() > 1) return Refuse(arguments[1], "unexpected argument");
  if (first == "--help") return Print(HelpText(), "the help");
  return Print("matice " MATICE_VERSION "\n", "the version");
}

}  // namespace matice
