// The program's own texts outside the dialogue (help, usage and write
// errors) in the user's language. The English texts in the code are the
// source; po/sk.po holds their Slovak translation, which the build turns
// into a table (catalog_table.h). Any part of the program may use this:
// it is the bottom layer.
//
// A new message is written as Translate("...") or, where a constant must
// hold it, MarkForTranslation("..."), so that tests/messages finds it and
// checks that every catalog translates it. A message with a reason from the
// system takes it from ErrorReason:
//   "matice: " + FormatMessage(Translate("cannot read %s: %s"), {what, ErrorReason(errno)})
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "locale_choice.h"

namespace matice::messages {

// Marks an English text kept in a constant; Translate it where it is used.
constexpr std::string_view MarkForTranslation(std::string_view english) {
  return english;
}

// The text in the language and charset of `locale`; the English text
// itself when the catalog has none for it.
std::string TranslateFor(const MessageLocale& locale, std::string_view english);

// The same for the locale of this process, read once (process_locale.h).
std::string Translate(std::string_view english);

// `pattern` with each %s replaced by the next of `values`, in order; %% is
// a percent sign. Translations may not reorder the values.
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> values);

// The system's reason for the errno value `error` ("No space left on
// device"), translated where the catalog knows it.
std::string ErrorReasonFor(const MessageLocale& locale, int error);
std::string ErrorReason(int error);

}  // namespace matice::messages
