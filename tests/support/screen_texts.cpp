#include "screen_texts.h"

#include <cstdlib>
#include <iostream>

// The text of screen_texts.txt, as CMake read it when it configured the build.
#include "support/screen_texts_file.h"

namespace matice::testing {

std::string ScreenText(std::string_view section) {
  const std::string heading = "\n[" + std::string(section) + "]\n";
  const std::string_view file = kScreenTextsFile;
  const std::size_t start = file.find(heading);
  if (start == std::string_view::npos) {
    std::cerr << "screen_texts.txt has no section " << section << "\n";
    std::abort();
  }
  const std::size_t body = start + heading.size();
  const std::size_t end = file.find("\n[", body - 1);
  return std::string(file.substr(body, end == std::string_view::npos ? end : end + 1 - body));
}

}  // namespace matice::testing
