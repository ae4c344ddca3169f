/*
 * Turns the arguments after the program's name into an answer held in memory: text for standard
 * output, text for standard error and an exit status. Writing is left to main.cpp, which asks
 * WriteFailureMessage for a sentence when the output is lost. AnswerCommandLine chooses between
 * running, printing and refusing, and builds the last two answers through Print and Refuse. The
 * texts are English constants that TranslateFor looks up only when an answer is built; platform
 * and locale arrive as parameters, so calls share no mutable state.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "messages/catalog.h"

namespace matice {
namespace {

using messages::MarkForTranslation;
using messages::MessageLocale;
using messages::TranslateFor;

// The help's parts: the first and the last differ between Unix and
// Windows, as the command lines, exit statuses and documents do.
constexpr std::string_view kUnixUsage =
    MarkForTranslation("Usage: matice [-h | --help | --version]\n");
constexpr std::string_view kWindowsUsage =
    MarkForTranslation("Usage: matice.exe [/? | --help | --version]\n");

// The raw string starts with the line break after its opening parenthesis, which gives the blank
// line between this part and the one before. The whole text is also the catalog's lookup key:
// after a change of even one character, TranslateFor returns the English until the catalog has the
// same text.
constexpr std::string_view kUse = MarkForTranslation(R"(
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
)");

constexpr std::string_view kUnixOptions = MarkForTranslation(R"(
Options:
  -h, --help  print this help and end
  --version   print the version and end
)");

constexpr std::string_view kWindowsOptions = MarkForTranslation(R"(
Options:
  /?, -h, --help  print this help and end
  --version       print the version and end
)");

constexpr std::string_view kUnixEnd = MarkForTranslation(R"(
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
)");

constexpr std::string_view kWindowsScripts = MarkForTranslation(R"(
Keys may come from a file, every byte a key and each line end an Enter, and
the screen may go to a file as plain text. In cmd.exe:

  matice.exe < answers.txt > transcript.txt

and in PowerShell, which has no < of its own and re-encodes what it pipes:

  cmd /c "matice.exe < answers.txt > transcript.txt"
)");

// Its %ERRORLEVEL% is no placeholder.
// xgettext:no-c-format
constexpr std::string_view kWindowsEnd = MarkForTranslation(R"(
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
)");

// The ways to ask for help: Windows users know /? and its kin too.
constexpr std::array<std::string_view, 2> kUnixHelpOptions = {"--help", "-h"};
// The match is exact, case included: /h asks for help, /H is refused as unknown.
constexpr std::array<std::string_view, 5> kWindowsHelpOptions = {"--help", "-h", "/?", "-?", "/h"};

bool AsksForHelp(std::string_view argument, HelpPlatform platform) {
  // The two arrays differ in length and so in type; converting both to a span gives the
  // conditional one common type.
  const std::span<const std::string_view> options =
      platform == HelpPlatform::kWindows ? std::span<const std::string_view>(kWindowsHelpOptions)
                                         : std::span<const std::string_view>(kUnixHelpOptions);
  return std::find(options.begin(), options.end(), argument) != options.end();
}

// `what` must equal, letter for letter, the name AnswerCommandLine gives to Print, because
// WriteFailureMessage finds the row by comparing the two.
struct OutputFailure {
  std::string_view what;
  std::string_view message;
};

// Each output's failure is a sentence of its own, for languages where the
// name of what was lost takes another form after the verb.
constexpr std::array kOutputFailures = std::to_array<OutputFailure>({
    {"the help", MarkForTranslation("cannot write the help: %s")},
    {"the version", MarkForTranslation("cannot write the version: %s")},
});

// The cast matters where char is signed: the byte 0xC3 would be negative there, fall below 0x20
// and count as a control byte. With it, bytes from 0x80 up pass and UTF-8 letters stay whole.
bool IsControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20 || code == 0x7F;
}

// `why` is a marked English text with one %s, which takes the argument. The argument goes in as a
// value and not as part of the pattern, so a percent sign typed by the user is copied as it is.
CommandLineAnswer Refuse(std::string_view argument, std::string_view why,
                         const MessageLocale& locale) {
  CommandLineAnswer answer;
  answer.standard_error =
      "matice: " +
      messages::FormatMessage(TranslateFor(locale, why), {PrintableArgument(argument)}) + "\n";
  answer.exit_status = kWrongArgumentStatus;
  return answer;
}

// The exit status keeps its default of 0; main.cpp replaces it with kWriteFailureStatus if the
// text cannot be written.
CommandLineAnswer Print(std::string text, std::string name) {
  CommandLineAnswer answer;
  answer.standard_output = std::move(text);
  answer.output_name = std::move(name);
  return answer;
}

}  // namespace

// Each part is a catalog entry of its own and is translated separately, so a part without a
// translation appears in English among translated ones. Only the description of use is common to
// both platforms.
std::string HelpText(HelpPlatform platform, const MessageLocale& locale) {
  std::string text;
  if (platform == HelpPlatform::kWindows) {
    for (std::string_view part :
         {kWindowsUsage, kUse, kWindowsScripts, kWindowsOptions, kWindowsEnd})
      text += TranslateFor(locale, part);
  } else {
    for (std::string_view part : {kUnixUsage, kUse, kUnixOptions, kUnixEnd})
      text += TranslateFor(locale, part);
  }
  return text;
}

std::string WriteFailureMessage(std::string_view what, std::string_view reason,
                                const MessageLocale& locale) {
  const auto known =
      std::find_if(kOutputFailures.begin(), kOutputFailures.end(),
                   [&](const OutputFailure& failure) { return failure.what == what; });
  // A name without a row still gets a message, but its fixed words stay English in every locale.
  // For "the log" and "Broken pipe" it reads "matice: cannot write the log: Broken pipe".
  if (known == kOutputFailures.end()) {
    return "matice: cannot write " + std::string(what) + ": " + std::string(reason) + "\n";
  }
  return "matice: " + messages::FormatMessage(TranslateFor(locale, known->message), {reason}) +
         "\n";
}

// A backslash already in the argument is copied unchanged, so the result is meant for reading and
// cannot be turned back into the argument with certainty.
std::string PrintableArgument(std::string_view argument) {
  std::string text;
  for (const char byte : argument) {
    if (!IsControlByte(byte)) {
      text += byte;
      continue;
    }
    // Room for the backslash, the x, two hexadecimal digits and the terminating null. The %02x
    // pads small values, so a tab (9) becomes \x09 and Esc (27) becomes \x1b.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(byte));
    text += escaped;
  }
  return text;
}

// The first argument is judged before the number of arguments: "foo --help" complains of foo,
// while "--help foo" recognises the option and then complains of foo as unexpected. At most one
// argument is named in a refusal.
CommandLineAnswer AnswerCommandLine(std::span<const std::string_view> arguments,
                                    HelpPlatform platform, const MessageLocale& locale) {
  // This must come before front(), which is undefined on an empty span. It is also the one path
  // that sets runs_program.
  if (arguments.empty()) {
    CommandLineAnswer answer;
    answer.runs_program = true;
    return answer;
  }
  const std::string_view first = arguments.front();
  const bool help = AsksForHelp(first, platform);
  if (!help && first != "--version") {
    return Refuse(first, MarkForTranslation("unknown argument '%s'; see 'matice --help'"), locale);
  }
  if (arguments.size() > 1) {
    return Refuse(arguments[1], MarkForTranslation("unexpected argument '%s'; see 'matice --help'"),
                  locale);
  }
  if (help) return Print(HelpText(platform, locale), "the help");
  // MATICE_VERSION has to be a string literal, since the compiler joins it with its neighbours.
  // This line is not translated.
  return Print("matice " MATICE_VERSION "\n", "the version");
}

}  // namespace matice
