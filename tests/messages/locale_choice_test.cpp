/*
 * Checks how the language and the character set of the messages are derived from the locale
 * variables and the codeset of the system. The two results are chosen separately, so the language
 * may come from one variable and the character set from another. A second table tests the step
 * that reduces a locale name to its language.
 */
#include "messages/locale_choice.h"

#include <gtest/gtest.h>

namespace matice::messages {
namespace {

// Flat, with no string inside: GCC 12 at -O3 takes a string nested in a
// table row for uninitialised.
struct Chosen {
  // Empty for English, which needs no catalog.
  const char* language;
  Charset charset;
};

// Variables that a row does not name keep their default and count as unset.
struct ChoiceCase {
  const char* name;
  LocaleVariables variables;
  // Null stands for a system that reports no codeset.
  const char* system_codeset;
  Chosen chosen;
};

constexpr Chosen kEnglishUtf8{"", Charset::kUtf8};
constexpr Chosen kEnglishAscii{"", Charset::kAscii};
constexpr Chosen kSlovakUtf8{"sk", Charset::kUtf8};
constexpr Chosen kSlovakAscii{"sk", Charset::kAscii};

class LocaleChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LocaleChoice, Chosen) {
  const ChoiceCase& c = GetParam();
  // The environment is passed in as plain data, so the rows do not depend on the machine that runs
  // them.
  const MessageLocale chosen = ChooseMessageLocale(c.variables, c.system_codeset);
  EXPECT_EQ(chosen.language, c.chosen.language);
  EXPECT_EQ(chosen.charset, c.chosen.charset);
}

// LC_ALL goes before the other variables, and an empty one counts as unset. LC_MESSAGES decides
// the language before LANG; LC_CTYPE alone decides the character set. A codeset in the name beats
// that of the system, which is asked for bare names. Anything but UTF-8 leads to ASCII. LANGUAGE
// is a list: "de:sk_SK:en" skips de and takes sk, while a leading en ends the search. It is
// ignored if the locale is C, POSIX or unset, but not under C.UTF-8, and its codeset has no say.
INSTANTIATE_TEST_SUITE_P(
    , LocaleChoice,
    ::testing::Values(
        ChoiceCase{"NothingSet", {}, nullptr, kEnglishAscii},
        ChoiceCase{"LangSlovakUtf8", {.lang = "sk_SK.UTF-8"}, nullptr, kSlovakUtf8},
        ChoiceCase{"LangUtf8Lower", {.lang = "sk_SK.utf8"}, nullptr, kSlovakUtf8},
        ChoiceCase{"LangLatin2", {.lang = "sk_SK.ISO-8859-2"}, "UTF-8", kSlovakAscii},
        ChoiceCase{"LangModifier", {.lang = "sk_SK.UTF-8@euro"}, nullptr, kSlovakUtf8},
        ChoiceCase{"LangBareAsksSystem", {.lang = "sk_SK"}, "UTF-8", kSlovakUtf8},
        ChoiceCase{"LangBareUnknownSystem", {.lang = "sk"}, nullptr, kSlovakAscii},
        ChoiceCase{"LangBareLatin2System", {.lang = "sk_SK"}, "ISO-8859-2", kSlovakAscii},
        ChoiceCase{"LangC", {.lang = "C"}, "ANSI_X3.4-1968", kEnglishAscii},
        ChoiceCase{"LangCUtf8", {.lang = "C.UTF-8"}, nullptr, kEnglishUtf8},
        ChoiceCase{"LangOtherLanguage", {.lang = "de_DE.UTF-8"}, nullptr, kEnglishUtf8},
        ChoiceCase{"LcAllOverLang", {.lc_all = "C", .lang = "sk_SK.UTF-8"}, nullptr, kEnglishAscii},
        ChoiceCase{"LcAllSlovak", {.lc_all = "sk_SK.UTF-8", .lang = "C"}, nullptr, kSlovakUtf8},
        ChoiceCase{
            "LcAllEmptyIsUnset", {.lc_all = "", .lang = "sk_SK.UTF-8"}, nullptr, kSlovakUtf8},
        ChoiceCase{"LcMessagesOverLang",
                   {.lc_messages = "sk_SK.UTF-8", .lang = "en_US.UTF-8"},
                   nullptr,
                   kSlovakUtf8},
        ChoiceCase{"LcMessagesEnglish",
                   {.lc_messages = "C", .lang = "sk_SK.UTF-8"},
                   nullptr,
                   kEnglishUtf8},
        ChoiceCase{"LcMessagesBareTakesCtype",
                   {.lc_messages = "sk_SK", .lc_ctype = "C.UTF-8"},
                   nullptr,
                   kSlovakUtf8},
        ChoiceCase{"LcCtypeAloneIsNoLanguage", {.lc_ctype = "sk_SK.UTF-8"}, nullptr, kEnglishUtf8},
        ChoiceCase{
            "LanguageOverLang", {.language = "sk", .lang = "en_US.UTF-8"}, nullptr, kSlovakUtf8},
        ChoiceCase{
            "LanguageUnderCUtf8", {.language = "sk", .lang = "C.UTF-8"}, nullptr, kSlovakUtf8},
        ChoiceCase{
            "LanguageIgnoredUnderC", {.language = "sk", .lc_all = "C"}, nullptr, kEnglishAscii},
        ChoiceCase{"LanguageIgnoredUnset", {.language = "sk"}, "UTF-8", kEnglishUtf8},
        ChoiceCase{
            "LanguageIgnoredPosix", {.language = "sk", .lang = "POSIX"}, nullptr, kEnglishAscii},
        ChoiceCase{"LanguageListSkipsUnknown",
                   {.language = "de:sk_SK:en", .lang = "de_DE.UTF-8"},
                   nullptr,
                   kSlovakUtf8},
        ChoiceCase{"LanguageEnglishFirst",
                   {.language = "en:sk", .lang = "sk_SK.UTF-8"},
                   nullptr,
                   kEnglishUtf8},
        ChoiceCase{"LanguageNoneKnownFallsBack",
                   {.language = "de:fr", .lang = "sk_SK.UTF-8"},
                   nullptr,
                   kSlovakUtf8},
        ChoiceCase{"LanguageEmptyEntries",
                   {.language = "::sk", .lang = "en_US.ISO-8859-1"},
                   nullptr,
                   kSlovakAscii},
        ChoiceCase{"LanguageWithCodesetLeavesCharset",
                   {.language = "sk_SK.UTF-8", .lang = "en_US.ISO-8859-1"},
                   nullptr,
                   kSlovakAscii}),
    [](const auto& info) { return std::string(info.param.name); });

// A locale name and the language expected from it.
struct NameCase {
  const char* name;
  const char* locale;
  const char* language;
};

class LanguageOfNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LanguageOfNames, Named) {
  EXPECT_EQ(LanguageOfName(GetParam().locale), GetParam().language);
}

// The language ends at an underscore, hyphen, dot or at sign and is given in lower case, so
// "SK_SK" and "sk-SK" both yield sk. C and POSIX, with or without a codeset as in "C.UTF-8", yield
// the empty language, as does an empty name.
INSTANTIATE_TEST_SUITE_P(
    , LanguageOfNames,
    ::testing::Values(NameCase{"Full", "sk_SK.UTF-8@euro", "sk"}, NameCase{"Bare", "sk", "sk"},
                      NameCase{"Windows", "sk-SK", "sk"}, NameCase{"UpperCase", "SK_SK", "sk"},
                      NameCase{"Modifier", "sk@latin", "sk"}, NameCase{"C", "C", ""},
                      NameCase{"CUtf8", "C.UTF-8", ""}, NameCase{"Posix", "POSIX", ""},
                      NameCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice::messages
