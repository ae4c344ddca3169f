#include "process_locale.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <langinfo.h>
#include <locale.h>
#endif

namespace matice::messages {
namespace {

LocaleVariables VariablesOfEnvironment() {
  return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
          std::getenv("LC_CTYPE"), std::getenv("LANG")};
}

bool AnySet(const LocaleVariables& variables) {
  for (const char* value : {variables.language, variables.lc_all, variables.lc_messages,
                            variables.lc_ctype, variables.lang}) {
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

#ifdef _WIN32

// Windows has no locale variables of its own; they are set under Wine and
// in Unix-like shells, and then they decide as on Unix. Otherwise the
// language is the one the user reads Windows in, and every text is UTF-8:
// the console is written in UTF-16 (WriteConsoleW), a file or pipe in UTF-8.
MessageLocale LocaleOfSystem() {
  MessageLocale locale;
  locale.charset = Charset::kUtf8;
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID interface_locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(interface_locale, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return locale;
  std::string ascii;
  for (const wchar_t* c = name; *c != L'\0' && *c < 0x80; ++c) ascii += static_cast<char>(*c);
  const LocaleVariables variables{.lang = ascii.c_str()};
  locale.language = ChooseMessageLocale(variables, "UTF-8").language;
  return locale;
}

const char* CodesetOfSystem() {
  return "UTF-8";
}

#elif defined(__EMSCRIPTEN__)

MessageLocale LocaleOfSystem() {
  return ChooseMessageLocale({}, nullptr);
}

const char* CodesetOfSystem() {
  return "UTF-8";
}

#else

MessageLocale LocaleOfSystem() {
  return ChooseMessageLocale({}, nullptr);
}

// The codeset of the locale the variables name, asked of the C library
// without making it the process's locale, which would change how numbers
// are printed. Nothing when the locale is not installed.
const char* CodesetOfSystem() {
  static char codeset[32] = {};
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return nullptr;
  const char* name = nl_langinfo_l(CODESET, locale);
  std::snprintf(codeset, sizeof codeset, "%s", name);
  freelocale(locale);
  return codeset;
}

#endif

MessageLocale LocaleOfProcess() {
  const LocaleVariables variables = VariablesOfEnvironment();
  if (!AnySet(variables)) return LocaleOfSystem();
  return ChooseMessageLocale(variables, CodesetOfSystem());
}

}  // namespace

const MessageLocale& ProcessMessageLocale() {
  static const MessageLocale locale = LocaleOfProcess();
  return locale;
}

}  // namespace matice::messages
