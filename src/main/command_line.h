// The command line: none runs the program; the help (--help, -h, and on
// Windows /? too) and --version answer and end; anything else is refused
// before the console is touched. What it prints is in the language of the
// message locale; the dialogue is not.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "messages/locale_choice.h"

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

// The systems whose help differs: the command line of the examples, the
// ways to ask for help, the exit statuses, where to read more.
enum class HelpPlatform { kUnix, kWindows };

#ifdef _WIN32
inline constexpr HelpPlatform kBuildPlatform = HelpPlatform::kWindows;
#else
inline constexpr HelpPlatform kBuildPlatform = HelpPlatform::kUnix;
#endif

// What the arguments after the program's name ask for, on `platform`, with
// the texts of `locale`.
CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments,
                                    HelpPlatform platform, const messages::MessageLocale& locale);

// The help text, by default the English one of the system built for.
std::string HelpText(HelpPlatform platform = kBuildPlatform,
                     const messages::MessageLocale& locale = {});

// The line on standard error when `what` (an output_name) could not be
// written, for `reason` (messages::ErrorReason's text).
std::string WriteFailureMessage(std::string_view what, std::string_view reason,
                                const messages::MessageLocale& locale = {});

// The argument as it may be shown on a terminal: control bytes are written as
// \xNN, so that a stray escape sequence cannot reach the screen.
std::string PrintableArgument(std::string_view argument);

}  // namespace matice
