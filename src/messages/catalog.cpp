/*
 * Finds the translation of an English text, fits it to the locale's charset and fills in its
 * values. TranslateFor picks the catalog by language and searches it with the English text as key;
 * whatever is not found stays English. Translate and ErrorReason do the same work with the locale
 * of the process.
 */
#include "catalog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "catalog_table.h"
#include "diacritics.h"
#include "process_locale.h"

namespace matice::messages {
namespace {

// Null means that the language has no catalog; callers then keep the English or the system's own
// text.
const Catalog* CatalogOf(std::string_view language) {
  for (const Catalog& catalog : Catalogs()) {
    if (catalog.language == language) return &catalog;
  }
  return nullptr;
}

// The binary search relies on the entries being sorted byte by byte. lower_bound gives the first
// entry not less than the text, which may be a different one, hence the test for equality.
std::string_view TranslationIn(const Catalog& catalog, std::string_view english) {
  const auto found = std::lower_bound(
      catalog.entries.begin(), catalog.entries.end(), english,
      [](const CatalogEntry& entry, std::string_view text) { return entry.english < text; });
  if (found == catalog.entries.end() || found->english != english) return english;
  return found->translation;
}

struct ErrorText {
  int error;
  std::string_view english;  // as the GNU C library words it
};

// The reasons a message of the program may give: why output or input
// failed. Any other is the system's own text, untranslated.
constexpr std::array kErrorTexts = std::to_array<ErrorText>({
    {ENOSPC, MarkForTranslation("No space left on device")},
    {EPIPE, MarkForTranslation("Broken pipe")},
    {EIO, MarkForTranslation("Input/output error")},
    {EISDIR, MarkForTranslation("Is a directory")},
    {EBADF, MarkForTranslation("Bad file descriptor")},
    {EFBIG, MarkForTranslation("File too large")},
    {EACCES, MarkForTranslation("Permission denied")},
});

}  // namespace

std::string TranslateFor(const MessageLocale& locale, std::string_view english) {
  const Catalog* catalog = CatalogOf(locale.language);
  if (catalog == nullptr) return std::string(english);
  const std::string_view translation = TranslationIn(*catalog, english);
  if (locale.charset == Charset::kAscii) return WithoutDiacritics(translation);
  return std::string(translation);
}

std::string Translate(std::string_view english) {
  return TranslateFor(ProcessMessageLocale(), english);
}

// One pass over the pattern, so a %s or %% inside a value is not expanded again: "%s: 100%%" with
// "a%s" gives "a%s: 100%". A %s beyond the last value yields nothing, surplus values are ignored,
// and any other percent sign is copied as it stands.
std::string FormatMessage(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool directive = pattern[i] == '%' && i + 1 < pattern.size();
    if (directive && pattern[i + 1] == '%') {
      text += '%';
      ++i;
    } else if (directive && pattern[i + 1] == 's') {
      if (value != values.end()) text += *value++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string ErrorReasonFor(const MessageLocale& locale, int error) {
  const auto known = std::find_if(kErrorTexts.begin(), kErrorTexts.end(),
                                  [&](const ErrorText& text) { return text.error == error; });
  // Without a catalog the C library's wording is kept, even for the errors in the table.
  if (known == kErrorTexts.end() || CatalogOf(locale.language) == nullptr) {
    return std::strerror(error);
  }
  return TranslateFor(locale, known->english);
}

// The caller's errno is copied into `error` before the locale is read, so library calls made on
// that first reading cannot change the reason reported.
std::string ErrorReason(int error) {
  return ErrorReasonFor(ProcessMessageLocale(), error);
}

}  // namespace matice::messages
