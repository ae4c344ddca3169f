/*
 * Checks that a message is found by its English text, falls back to English, and can be reduced to
 * plain ASCII. Translation, error reasons and diacritics are tested through the same locale
 * constants, while two tests walk all catalogs and check rules that new entries must keep. Filling
 * in arguments is a separate step, tested on patterns of its own.
 */
#include "messages/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "messages/catalog_table.h"
#include "messages/diacritics.h"

namespace matice::messages {
namespace {

// A default locale means English, so no translation takes place.
const MessageLocale kEnglish{};
const MessageLocale kSlovakUtf8{"sk", Charset::kUtf8};
const MessageLocale kSlovakAscii{"sk", Charset::kAscii};
// A language without a catalog, for the fallback to English.
const MessageLocale kUnknownLanguage{"xx", Charset::kUtf8};

// The English text is the lookup key and has to match the catalog entry character for character,
// including the %s that is filled in later.
constexpr std::string_view kUnknown = "unknown argument '%s'; see 'matice --help'";

TEST(Catalog, EnglishIsTheTextItself) {
  EXPECT_EQ(TranslateFor(kEnglish, kUnknown), kUnknown);
}

TEST(Catalog, SlovakHasDiacriticsInUtf8) {
  EXPECT_EQ(TranslateFor(kSlovakUtf8, kUnknown), "neznámy argument '%s'; pozri 'matice --help'");
}

TEST(Catalog, SlovakInAsciiLosesOnlyTheDiacritics) {
  EXPECT_EQ(TranslateFor(kSlovakAscii, kUnknown), "neznamy argument '%s'; pozri 'matice --help'");
}

TEST(Catalog, AnUntranslatedTextStaysEnglish) {
  EXPECT_EQ(TranslateFor(kSlovakUtf8, "no such text"), "no such text");
  // The tilde is the last printable ASCII character, so this key sorts behind texts that begin
  // with any other one. The search must report nothing found there instead of using an entry past
  // the end.
  EXPECT_EQ(TranslateFor(kSlovakUtf8, "~ after every text"), "~ after every text");
  EXPECT_EQ(TranslateFor(kUnknownLanguage, kUnknown), kUnknown);
}

TEST(Catalog, EntriesAreSortedForTheSearch) {
  for (const Catalog& catalog : Catalogs()) {
    for (std::size_t i = 1; i < catalog.entries.size(); ++i) {
      // The strict comparison also rejects duplicate keys, of which a search could find just one.
      // Starting at 1 lets empty and one-entry catalogs pass.
      EXPECT_LT(catalog.entries[i - 1].english, catalog.entries[i].english) << catalog.language;
    }
  }
}

// Every translation can be shown on any terminal in its ASCII form.
TEST(Catalog, EveryTranslationHasAnAsciiForm) {
  for (const Catalog& catalog : Catalogs()) {
    for (const CatalogEntry& entry : catalog.entries) {
      const std::string ascii = WithoutDiacritics(entry.translation);
      // Where char is signed, a byte from 0x80 up is negative and would pass the comparison
      // without the cast.
      for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << ascii;
      // A letter without an ASCII form turns into '?'. Equal counts show that none was replaced,
      // while real question marks in a translation remain allowed.
      EXPECT_EQ(std::ranges::count(ascii, '?'), std::ranges::count(entry.translation, '?'))
          << entry.translation;
    }
  }
}

TEST(Catalog, KnownReasonsAreTranslated) {
  EXPECT_EQ(ErrorReasonFor(kSlovakUtf8, ENOSPC), "Na zariadení nie je voľné miesto");
  EXPECT_EQ(ErrorReasonFor(kSlovakAscii, EISDIR), "Je to adresar");
}

TEST(Catalog, EnglishReasonsAreTheSystems) {
  EXPECT_EQ(ErrorReasonFor(kEnglish, ENOSPC), std::strerror(ENOSPC));
  // EDOM has no Slovak entry, so even a Slovak locale gets the text of the system.
  EXPECT_EQ(ErrorReasonFor(kSlovakUtf8, EDOM), std::strerror(EDOM));
}

// A pattern and its result with the fixed arguments A and B.
struct FormatCase {
  const char* name;
  std::string_view pattern;
  std::string expected;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, Formatted) {
  EXPECT_EQ(FormatMessage(GetParam().pattern, {"A", "B"}), GetParam().expected);
}

// A %s beyond the two arguments yields nothing, and %% yields one percent sign. Another directive
// is copied as it stands and uses up no argument, so "%d %s" gives "%d A". A lone percent sign at
// the end is kept.
INSTANTIATE_TEST_SUITE_P(, Formats,
                         ::testing::Values(FormatCase{"None", "text", "text"},
                                           FormatCase{"InOrder", "%s and %s", "A and B"},
                                           FormatCase{"MoreThanGiven", "%s%s%s", "AB"},
                                           FormatCase{"Percent", "100%% %s", "100% A"},
                                           FormatCase{"OtherDirective", "%d %s", "%d A"},
                                           FormatCase{"TrailingPercent", "%s %", "A %"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AsciiCase {
  const char* name;
  std::string_view utf8;
  std::string_view ascii;
};

class AsciiForms : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(AsciiForms, Stripped) {
  EXPECT_EQ(WithoutDiacritics(GetParam().utf8), GetParam().ascii);
}

INSTANTIATE_TEST_SUITE_P(
    , AsciiForms,
    ::testing::Values(AsciiCase{"Ascii", "Usage: matice\n", "Usage: matice\n"},
                      AsciiCase{"Small", "áäčďéíĺľňóôŕšťúýž", "aacdeillnoorstuyz"},
                      AsciiCase{"Capital", "ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ", "AACDEILLNOORSTUYZ"},
                      AsciiCase{"Word", "Použitie", "Pouzitie"},
                      AsciiCase{"OtherLetter", "Grüße", "Gr??e"},
                      AsciiCase{"ThreeBytes", "a€b", "a?b"},
                      AsciiCase{"FourBytes",
                                "a\xf0\x9f\x98\x80"
                                "b",
                                "a?b"},
                      AsciiCase{"StrayByte", "a\x80z", "a?z"},
                      AsciiCase{"NoLeadByte", "a\xffz", "a?z"},
                      AsciiCase{"CutSequence", "a\xc3", "a?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace matice::messages
