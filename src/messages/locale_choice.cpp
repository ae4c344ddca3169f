#include "locale_choice.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>

#include "catalog_table.h"

namespace matice::messages {
namespace {

std::string_view Set(const char* value) {
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The first of the variables that is set and not empty, as setlocale reads
// them for a category.
std::string_view FirstSet(std::initializer_list<const char*> variables) {
  for (const char* value : variables) {
    if (!Set(value).empty()) return value;
  }
  return {};
}

bool IsCLocale(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX";
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Whether the program can speak the language: it has a catalog, or it is
// English, in which the texts are written.
bool IsKnown(std::string_view language) {
  if (language == "en") return true;
  const std::span<const Catalog> catalogs = Catalogs();
  return std::any_of(catalogs.begin(), catalogs.end(),
                     [&](const Catalog& catalog) { return catalog.language == language; });
}

// The language of the first entry that the program speaks; nothing when
// none is.
std::optional<std::string> FirstKnownOfList(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string language = LanguageOfName(list.substr(0, colon));
    if (!language.empty() && IsKnown(language)) return language;
    list = colon == list.npos ? std::string_view() : list.substr(colon + 1);
  }
  return std::nullopt;
}

// "UTF-8" of "sk_SK.UTF-8@euro"; empty when the name has none.
std::string_view CodesetOf(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == name.npos) return {};
  const std::string_view codeset = name.substr(dot + 1);
  return codeset.substr(0, codeset.find('@'));
}

bool IsUtf8(std::string_view codeset) {
  std::string name = Lower(codeset);
  std::erase(name, '-');
  return name == "utf8";
}

Charset CharsetOf(std::string_view messages_locale, const LocaleVariables& variables,
                  const char* system_codeset) {
  std::string_view codeset = CodesetOf(messages_locale);
  if (codeset.empty())
    codeset = CodesetOf(FirstSet({variables.lc_all, variables.lc_ctype, variables.lang}));
  if (codeset.empty()) codeset = Set(system_codeset);
  return IsUtf8(codeset) ? Charset::kUtf8 : Charset::kAscii;
}

}  // namespace

std::string LanguageOfName(std::string_view name) {
  if (IsCLocale(name) || name.starts_with("C.")) return {};
  return Lower(name.substr(0, name.find_first_of("_-.@")));
}

MessageLocale ChooseMessageLocale(const LocaleVariables& variables, const char* system_codeset) {
  const std::string_view messages_locale =
      FirstSet({variables.lc_all, variables.lc_messages, variables.lang});
  std::optional<std::string> language;
  if (!IsCLocale(messages_locale)) language = FirstKnownOfList(Set(variables.language));
  if (!language) language = LanguageOfName(messages_locale);

  MessageLocale locale;
  if (*language != "en" && IsKnown(*language)) locale.language = *language;
  locale.charset = CharsetOf(messages_locale, variables, system_codeset);
  return locale;
}

}  // namespace matice::messages
