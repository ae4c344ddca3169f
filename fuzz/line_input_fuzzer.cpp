// Terminal bytes through the key decoder, ReadKey's key reader and the line
// editor into a small window, and each finished line through the number
// grammars: never a crash, a line never longer than the editor allows, and
// the cursor always inside the window.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/core/key_reader.h"
#include "backend/core/screen.h"
#include "backend/vt/key_decoder.h"
#include "console/input_line.h"
#include "console/line_editor.h"
#include "console/numbers/integer_token.h"
#include "console/numbers/real_token.h"

namespace {

void ReadTokens(std::string line) {
  matice::InputLine input;
  input.Refill(std::move(line));
  while (input.SkipBlanks()) {
    const std::string_view token = input.TakeToken();
    matice::ParseIntegerToken(token);
    matice::ParseRealToken(token);
    input.DiscardRestOfLine();
  }
}

class Session {
 public:
  void Feed(const matice::KeyEvent& event) {
    std::optional<std::uint8_t> byte = reader_.Feed(event);
    while (byte) {
      std::string echo;
      const bool finished = editor_.Feed(*byte, echo);
      screen_.Write(echo);
      if (screen_.cursor().column > screen_.width() || screen_.cursor().row > screen_.height()) {
        std::abort();
      }
      if (finished) {
        std::string line = editor_.TakeLine();
        if (line.size() > matice::LineEditor::kMaxLength + 2) std::abort();
        ReadTokens(std::move(line));
      }
      byte = reader_.TakePending();
    }
  }

 private:
  matice::KeyReader reader_{false};
  matice::LineEditor editor_;
  matice::Screen screen_{20, 5};
};

}  // namespace

// The first byte says, bit by bit, which waits for the rest of a sequence
// end with nothing more coming.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t timeouts = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  Session session;
  int waits = 0;
  while (!bytes.empty()) {
    const bool gave_up = (timeouts >> (waits % 8)) & 1;
    auto step = matice::vt::DecodeKey(
        bytes, gave_up ? matice::vt::MoreBytes::kDidNotCome : matice::vt::MoreBytes::kMayCome);
    if (step.kind == matice::vt::DecodeStep::Kind::kNeedMore) {
      ++waits;
      step = matice::vt::DecodeKey(bytes, matice::vt::MoreBytes::kDidNotCome);
    }
    if (step.length == 0 || step.length > bytes.size()) std::abort();
    if (step.kind == matice::vt::DecodeStep::Kind::kKey) session.Feed(step.event);
    bytes.remove_prefix(step.length);
  }
  return 0;
}
