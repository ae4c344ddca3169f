// The real grammar on arbitrary tokens, and the text of every value it
// accepts at the widths and decimals the program uses and at extreme ones.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/numbers/real_text.h"
#include "console/numbers/real_token.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view token(reinterpret_cast<const char*>(data), size);
  const std::optional<double> value = matice::ParseRealToken(token);
  if (!value) return 0;
  for (const auto& [width, decimals] : {std::pair{6, 2}, {5, 2}, {0, 0}, {255, 216}}) {
    const std::string text = matice::FormatReal(*value, width, decimals);
    if (text.size() < static_cast<std::size_t>(width)) std::abort();
  }
  return 0;
}
