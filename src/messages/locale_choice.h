// Which language and which charset the program's own messages (help,
// errors) take, from the locale variables as gettext programs read them.
// The dialogue is not among these messages: its texts never change.
#pragma once

#include <string>
#include <string_view>

namespace matice::messages {

// How the translated texts may be written: UTF-8, or ASCII alone (the
// letters without their diacritics) for a terminal of another charset.
enum class Charset { kUtf8, kAscii };

struct MessageLocale {
  std::string language;  // a catalog's language ("sk"); empty for English
  Charset charset = Charset::kAscii;

  bool operator==(const MessageLocale&) const = default;
};

// The variables as the environment holds them; each may be null.
struct LocaleVariables {
  const char* language = nullptr;  // LANGUAGE, a colon list: "sk:en"
  const char* lc_all = nullptr;
  const char* lc_messages = nullptr;
  const char* lc_ctype = nullptr;
  const char* lang = nullptr;
};

// The language is that of the first entry of LANGUAGE that has a catalog
// (or is English), else that of the first of LC_ALL, LC_MESSAGES, LANG
// that is set; English when it has no catalog. As in GNU gettext, LANGUAGE
// counts only when that locale is not C or POSIX (C.UTF-8 is not C).
//
// The charset is the codeset that the deciding variable names (sk_SK.UTF-8),
// else the one that LC_ALL, LC_CTYPE or LANG names, else `system_codeset`
// (what the C library says of the locale, null when it knows nothing):
// UTF-8 when it is UTF-8, ASCII otherwise.
MessageLocale ChooseMessageLocale(const LocaleVariables& variables, const char* system_codeset);

// The language of a locale name or a LANGUAGE entry ("sk_SK.UTF-8@euro",
// "sk-SK" as Windows writes it): "sk"; empty for C and POSIX.
std::string LanguageOfName(std::string_view name);

}  // namespace matice::messages
