// Terminal bytes through the kitty keyboard protocol's decoder and ReadKey's
// key reader with Alt composition on, and through the reader of the
// start-up answers: never a crash, every step takes bytes and no more than
// there are, and the answers never make up input that was not there.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backend/core/key_reader.h"
#include "backend/vt/kitty_keys.h"
#include "backend/vt/terminal_answers.h"

namespace {

using matice::vt::DecodeStep;
using matice::vt::MoreBytes;

void DecodeAll(std::string_view bytes, std::uint8_t timeouts) {
  matice::KeyReader reader(true);
  int waits = 0;
  while (!bytes.empty()) {
    const bool gave_up = (timeouts >> (waits % 8)) & 1;
    DecodeStep step =
        matice::vt::DecodeKittyKey(bytes, gave_up ? MoreBytes::kDidNotCome : MoreBytes::kMayCome);
    if (step.kind == DecodeStep::Kind::kNeedMore) {
      ++waits;
      step = matice::vt::DecodeKittyKey(bytes, MoreBytes::kDidNotCome);
    }
    if (step.length == 0 || step.length > bytes.size()) std::abort();
    if (step.kind == DecodeStep::Kind::kKey) {
      reader.Feed(step.event);
      reader.TakePending();
    }
    bytes.remove_prefix(step.length);
  }
}

}  // namespace

// The first byte says, bit by bit, which waits for the rest of a sequence
// end with nothing more coming.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  DecodeAll(bytes, data[0]);
  if (matice::vt::ReadTerminalAnswers(bytes).typed_ahead.size() > bytes.size()) std::abort();
  return 0;
}
