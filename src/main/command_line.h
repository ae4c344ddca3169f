// The command line: none runs the program; --help and --version answer and
// end; anything else is refused before the console is touched.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace matice {

// The status of a command line that is refused.
inline constexpr int kWrongArgumentStatus = 2;
// The status when the answer cannot be written to standard output.
inline constexpr int kWriteFailureStatus = 1;

struct CommandLineAnswer {
  bool runs_program = false;
  std::string standard_output;
  std::string standard_error;
  int exit_status = 0;
  // What standard_output holds ("the help"), for the message when it
  // cannot be written.
  std::string output_name;
};

// What the arguments after the program's name ask for.
CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments);

// The systems whose help differs: the command line of the examples, the
// exit statuses, where to read more.
enum class HelpPlatform { kUnix, kWindows };

#ifdef _WIN32
inline constexpr HelpPlatform kBuildPlatform = HelpPlatform::kWindows;
#else
inline constexpr HelpPlatform kBuildPlatform = HelpPlatform::kUnix;
#endif

// The help text of --help, by default the one of the system built for.
std::string HelpText(HelpPlatform platform = kBuildPlatform);

// The line on standard error when `what` (an output_name) could not be
// written, for `reason` (strerror's text).
std::string WriteFailureMessage(std::string_view what, std::string_view reason);

// The argument as it may be shown on a terminal: control bytes are written as
// \xNN, so that a stray escape sequence cannot reach the screen.
std::string PrintableArgument(std::string_view argument);

}  // namespace matice
