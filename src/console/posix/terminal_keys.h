// Keys from a terminal in key mode, decoded from the bytes it sends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

// One decoded key and the bytes it came from; no event for a sequence of no
// known key, which is swallowed.
struct DecodedBytes {
  std::string bytes;
  std::optional<KeyEvent> event;
};

class TerminalKeys final : public KeySource {
 public:
  // `typed_ahead`: bytes that arrived before, while the backend waited for
  // the terminal's answer to the cursor query. `answer_may_follow`: the
  // answer did not come in time, so it may still arrive; it is not a key.
  TerminalKeys(std::unique_ptr<ByteInput> input, std::string typed_ahead,
               bool answer_may_follow = false)
      : input_(std::move(input)),
        pending_(std::move(typed_ahead)),
        answer_may_follow_(answer_may_follow) {}

  std::optional<KeyEvent> Next() override;
  // Every step of the decoding, swallowed sequences too (for the key
  // debugging aid). Nothing once the terminal has gone.
  std::optional<DecodedBytes> NextDecoded();

 private:
  bool DropLateAnswer();

  std::unique_ptr<ByteInput> input_;
  std::string pending_;
  bool answer_may_follow_;
};

}  // namespace matice::posix
