#include "main/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace matice {
namespace {

const messages::MessageLocale kEnglish{};
const messages::MessageLocale kSlovakUtf8{"sk", messages::Charset::kUtf8};
const messages::MessageLocale kSlovakAscii{"sk", messages::Charset::kAscii};

CommandLineAnswer Answer(std::vector<std::string_view> arguments,
                         HelpPlatform platform = HelpPlatform::kUnix,
                         const messages::MessageLocale& locale = kEnglish) {
  return AnswerCommandLine(arguments, platform, locale);
}

TEST(CommandLine, NoArgumentsRunsTheProgram) {
  const CommandLineAnswer answer = Answer({});
  EXPECT_TRUE(answer.runs_program);
  EXPECT_EQ(answer.standard_output, "");
  EXPECT_EQ(answer.standard_error, "");
}

TEST(CommandLine, HelpGoesToStandardOutput) {
  const CommandLineAnswer answer = Answer({"--help"});
  EXPECT_FALSE(answer.runs_program);
  EXPECT_EQ(answer.standard_output, HelpText(HelpPlatform::kUnix));
  EXPECT_EQ(answer.standard_error, "");
  EXPECT_EQ(answer.exit_status, 0);
}

TEST(CommandLine, VersionIsOneLine) {
  const CommandLineAnswer answer = Answer({"--version"});
  EXPECT_FALSE(answer.runs_program);
  EXPECT_EQ(answer.standard_output, "matice " MATICE_VERSION "\n");
  EXPECT_EQ(answer.standard_error, "");
  EXPECT_EQ(answer.exit_status, 0);
}

TEST(CommandLine, AnswersNameWhatTheyPrint) {
  EXPECT_EQ(Answer({"--help"}).output_name, "the help");
  EXPECT_EQ(Answer({"--version"}).output_name, "the version");
}

TEST(CommandLine, ALostAnswerIsOneLineWithItsCause) {
  EXPECT_EQ(WriteFailureMessage("the help", "No space left on device"),
            "matice: cannot write the help: No space left on device\n");
}

TEST(CommandLine, HelpIsThatOfTheSystemBuiltFor) {
#ifdef _WIN32
  EXPECT_EQ(HelpText(), HelpText(HelpPlatform::kWindows));
#else
  EXPECT_EQ(HelpText(), HelpText(HelpPlatform::kUnix));
#endif
}

struct HelpCase {
  const char* name;
  HelpPlatform platform;
  std::vector<std::string_view> told;
  std::vector<std::string_view> not_told;
};

class HelpOfEachSystem : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpOfEachSystem, FitsEightyColumns) {
  std::istringstream lines(HelpText(GetParam().platform));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Each system's help tells its own command line, exit statuses and
// documents, and nothing of the other's.
TEST_P(HelpOfEachSystem, TellsWhatHoldsThere) {
  const std::string help = HelpText(GetParam().platform);
  for (std::string_view text : GetParam().told) EXPECT_NE(help.find(text), help.npos) << text;
  for (std::string_view text : GetParam().not_told) EXPECT_EQ(help.find(text), help.npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    , HelpOfEachSystem,
    ::testing::Values(
        HelpCase{"Unix",
                 HelpPlatform::kUnix,
                 {"Usage: matice [-h | --help | --version]", "not a terminal", "130, 143, 129",
                  "SIGTERM", "matice(1)", "z end"},
                 {".exe", "cmd", "PowerShell", "README.txt", "console window"}},
        HelpCase{"Windows",
                 HelpPlatform::kWindows,
                 {"Usage: matice.exe [/? | --help | --version]", "matice.exe < answers.txt",
                  "cmd /c \"matice.exe < answers.txt", "a file or a pipe", "%ERRORLEVEL%",
                  "$LASTEXITCODE", "-1073741510", "no console window", "README.txt", "z end"},
                 {"terminal", "130", "SIGTERM", "SIGHUP", "manual page", "matice(1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A column for each character, not for each byte of UTF-8.
std::size_t Columns(std::string_view line) {
  return static_cast<std::size_t>(std::ranges::count_if(
      line, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

struct LocaleCase {
  const char* name;
  HelpPlatform platform;
  const messages::MessageLocale* locale;  // no string in the row, for GCC -O3
  std::string_view first_line;
};

class HelpOfEachLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(HelpOfEachLocale, StartsInItsLanguage) {
  const std::string help = HelpText(GetParam().platform, *GetParam().locale);
  EXPECT_EQ(help.substr(0, help.find('\n')), GetParam().first_line);
}

TEST_P(HelpOfEachLocale, FitsEightyColumns) {
  std::istringstream lines(HelpText(GetParam().platform, *GetParam().locale));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(Columns(line), 80u) << line;
}

// The keys of the menus and the statuses are the same in every language.
TEST_P(HelpOfEachLocale, KeepsKeysAndStatuses) {
  const std::string help = HelpText(GetParam().platform, *GetParam().locale);
  for (std::string_view text : {"a ", "z ", "M3 = M1 x M2", "--version", "217", "  2 "})
    EXPECT_NE(help.find(text), help.npos) << text;
}

// Letters beyond ASCII only in a translation to a UTF-8 locale.
TEST_P(HelpOfEachLocale, IsAsciiUnlessUtf8) {
  const std::string help = HelpText(GetParam().platform, *GetParam().locale);
  const bool beyond_ascii =
      std::ranges::any_of(help, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  const messages::MessageLocale& locale = *GetParam().locale;
  EXPECT_EQ(beyond_ascii, !locale.language.empty() && locale.charset == messages::Charset::kUtf8);
}

INSTANTIATE_TEST_SUITE_P(
    , HelpOfEachLocale,
    ::testing::Values(LocaleCase{"UnixEnglish", HelpPlatform::kUnix, &kEnglish,
                                 "Usage: matice [-h | --help | --version]"},
                      LocaleCase{"UnixSlovak", HelpPlatform::kUnix, &kSlovakUtf8,
                                 "Pou\u017eitie: matice [-h | --help | --version]"},
                      LocaleCase{"UnixSlovakAscii", HelpPlatform::kUnix, &kSlovakAscii,
                                 "Pouzitie: matice [-h | --help | --version]"},
                      LocaleCase{"WindowsSlovak", HelpPlatform::kWindows, &kSlovakUtf8,
                                 "Pou\u017eitie: matice.exe [/? | --help | --version]"},
                      LocaleCase{"WindowsSlovakAscii", HelpPlatform::kWindows, &kSlovakAscii,
                                 "Pouzitie: matice.exe [/? | --help | --version]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HelpOptionCase {
  const char* name;
  HelpPlatform platform;
  std::string_view option;
};

class HelpOptions : public ::testing::TestWithParam<HelpOptionCase> {};

TEST_P(HelpOptions, PrintTheHelp) {
  const CommandLineAnswer answer = Answer({GetParam().option}, GetParam().platform);
  EXPECT_EQ(answer.standard_output, HelpText(GetParam().platform));
  EXPECT_EQ(answer.standard_error, "");
  EXPECT_EQ(answer.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , HelpOptions,
    ::testing::Values(HelpOptionCase{"UnixLong", HelpPlatform::kUnix, "--help"},
                      HelpOptionCase{"UnixShort", HelpPlatform::kUnix, "-h"},
                      HelpOptionCase{"WindowsSlash", HelpPlatform::kWindows, "/?"},
                      HelpOptionCase{"WindowsDash", HelpPlatform::kWindows, "-?"},
                      HelpOptionCase{"WindowsSlashH", HelpPlatform::kWindows, "/h"},
                      HelpOptionCase{"WindowsShort", HelpPlatform::kWindows, "-h"},
                      HelpOptionCase{"WindowsLong", HelpPlatform::kWindows, "--help"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UnixRefusesTheWindowsWays) {
  for (std::string_view option : {"/?", "-?", "/h"})
    EXPECT_EQ(Answer({option}).exit_status, kWrongArgumentStatus) << option;
}

TEST(CommandLine, RefusalsFollowTheLocale) {
  EXPECT_EQ(Answer({"--bogus"}, HelpPlatform::kUnix, kSlovakUtf8).standard_error,
            "matice: nezn\u00e1my argument '--bogus'; pozri 'matice --help'\n");
  EXPECT_EQ(Answer({"-h", "x"}, HelpPlatform::kUnix, kSlovakAscii).standard_error,
            "matice: necakany argument 'x'; pozri 'matice --help'\n");
}

TEST(CommandLine, AnOutputOfNoAnswerIsNamedAsGiven) {
  EXPECT_EQ(WriteFailureMessage("the transcript", "Broken pipe", kSlovakUtf8),
            "matice: cannot write the transcript: Broken pipe\n");
}

TEST(CommandLine, ALostAnswerFollowsTheLocale) {
  EXPECT_EQ(WriteFailureMessage("the version", "Broken pipe", kSlovakAscii),
            "matice: nemozno zapisat verziu: Broken pipe\n");
  EXPECT_EQ(WriteFailureMessage("the help", "x", kSlovakUtf8),
            "matice: nemo\u017eno zap\u00edsa\u0165 pomocn\u00edka: x\n");
}

struct RefusedCase {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* message;
};

class RefusedArguments : public ::testing::TestWithParam<RefusedCase> {};

// One line on standard error naming the argument, status 2, nothing else.
TEST_P(RefusedArguments, Refused) {
  const CommandLineAnswer answer = Answer(GetParam().arguments);
  EXPECT_FALSE(answer.runs_program);
  EXPECT_EQ(answer.standard_output, "");
  EXPECT_EQ(answer.standard_error, GetParam().message);
  EXPECT_EQ(answer.exit_status, kWrongArgumentStatus);
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedArguments,
    ::testing::Values(
        RefusedCase{
            "Unknown", {"--bogus"}, "matice: unknown argument '--bogus'; see 'matice --help'\n"},
        RefusedCase{"WindowsHelp", {"/?"}, "matice: unknown argument '/?'; see 'matice --help'\n"},
        RefusedCase{"AfterShortHelp",
                    {"-h", "x"},
                    "matice: unexpected argument 'x'; see 'matice --help'\n"},
        RefusedCase{
            "Operand", {"file.txt"}, "matice: unknown argument 'file.txt'; see 'matice --help'\n"},
        RefusedCase{"Empty", {""}, "matice: unknown argument ''; see 'matice --help'\n"},
        RefusedCase{"DoubleDash", {"--"}, "matice: unknown argument '--'; see 'matice --help'\n"},
        RefusedCase{
            "AfterHelp", {"--help", "x"}, "matice: unexpected argument 'x'; see 'matice --help'\n"},
        RefusedCase{"TwoKnown",
                    {"--version", "--help"},
                    "matice: unexpected argument '--help'; see 'matice --help'\n"},
        RefusedCase{
            "FirstNamed", {"-x", "-y"}, "matice: unknown argument '-x'; see 'matice --help'\n"},
        RefusedCase{
            "Escape", {"\x1b[2J"}, "matice: unknown argument '\\x1b[2J'; see 'matice --help'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrintableCase {
  const char* name;
  std::string_view argument;
  const char* shown;
};

class PrintableArguments : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableArguments, Shown) {
  EXPECT_EQ(PrintableArgument(GetParam().argument), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(, PrintableArguments,
                         ::testing::Values(PrintableCase{"Plain", "abc-1", "abc-1"},
                                           PrintableCase{"Utf8", "\xc4\x8d", "\xc4\x8d"},
                                           PrintableCase{"Newline", "a\nb", "a\\x0ab"},
                                           PrintableCase{"Delete", "\x7f", "\\x7f"},
                                           PrintableCase{"Nul", std::string_view("a\0b", 3),
                                                         "a\\x00b"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice
