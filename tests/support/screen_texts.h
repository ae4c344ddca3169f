// The program's fixed texts as the tests expect them, from screen_texts.txt:
// the one copy that the unit and the end-to-end tests share.
#pragma once

#include <string>
#include <string_view>

namespace matice::testing {

// The lines of one section ("questions", "view_question", "menu1",
// "menu2"), each ended by "\n".
std::string ScreenText(std::string_view section);

}  // namespace matice::testing
