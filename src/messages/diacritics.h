// The ASCII form of a translated text, for a terminal whose charset is not
// UTF-8: Slovak without diacritics, as the program's dialogue is written.
#pragma once

#include <string>
#include <string_view>

namespace matice::messages {

// Each letter with a diacritic becomes its base letter ("Použitie" →
// "Pouzitie"); any other character beyond ASCII becomes "?".
std::string WithoutDiacritics(std::string_view utf8);

}  // namespace matice::messages
