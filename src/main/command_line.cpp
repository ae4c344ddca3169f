#include "command_line.h"

#include <cstdio>
#include <utility>

namespace matice {
namespace {

// The help's parts: the first and the last differ between Unix and
// Windows, as the command lines, exit statuses and documents do.
constexpr std::string_view kUnixUsage = "Usage: matice [--help | --version]\n";
constexpr std::string_view kWindowsUsage = "Usage: matice.exe [--help | --version]\n";

constexpr std::string_view kUse = R"(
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
)";

constexpr std::string_view kOptions = R"(
Options:
  --help     print this help and end
  --version  print the version and end
)";

constexpr std::string_view kUnixEnd = R"(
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

constexpr std::string_view kWindowsScripts = R"(
Keys may come from a file, every byte a key and each line end an Enter, and
the screen may go to a file as plain text. In cmd.exe:

  matice.exe < answers.txt > transcript.txt

and in PowerShell, which has no < of its own and re-encodes what it pipes:

  cmd /c "matice.exe < answers.txt > transcript.txt"
)";

constexpr std::string_view kWindowsEnd = R"(
Exit status (%ERRORLEVEL% in cmd.exe, $LASTEXITCODE in PowerShell):
  0    ended with z, after a start-up answer other than 1 or 2, or at the
       end of keys from a file or a pipe
  1    there is no console window to work in, or the help or the version
       could not be written
  2    a wrong argument
  217  a malformed number was typed
  -1073741510
       ended by Ctrl+C or Ctrl+Break (0xC000013A)

README.txt, beside matice.exe in the release's zip file, tells more.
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

std::string HelpText(HelpPlatform platform) {
  std::string text;
  if (platform == HelpPlatform::kWindows) {
    for (std::string_view part : {kWindowsUsage, kUse, kWindowsScripts, kOptions, kWindowsEnd})
      text += part;
  } else {
    for (std::string_view part : {kUnixUsage, kUse, kOptions, kUnixEnd}) text += part;
  }
  return text;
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
