// Keys from a terminal in key mode, decoded from the bytes it sends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/vt/key_decoder.h"
#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

// One decoded key and the bytes it came from; no event for a sequence of no
// known key, which is swallowed.
struct DecodedBytes {
  std::string bytes;
  std::optional<KeyEvent> event;
};

// How the terminal sends keys: in the classic forms, or in the kitty
// keyboard protocol's (vt/kitty_keys.h), which the program switched on.
enum class KeyProtocol { kClassic, kKitty };

class TerminalKeys final : public KeySource {
 public:
  // `typed_ahead`: bytes that arrived before, while the backend waited for
  // the terminal's answer to the cursor query. `answer_may_follow`: the
  // answer did not come in time, so it may still arrive; it is not a key.
  TerminalKeys(std::unique_ptr<ByteInput> input, std::string typed_ahead,
               bool answer_may_follow = false, KeyProtocol protocol = KeyProtocol::kClassic)
      : input_(std::move(input)),
        pending_(std::move(typed_ahead)),
        answer_may_follow_(answer_may_follow),
        protocol_(protocol) {}

  std::optional<KeyEvent> Next() override;
  // Every step of the decoding, swallowed sequences too (for the key
  // debugging aid). Nothing once the terminal has gone.
  std::optional<DecodedBytes> NextDecoded();

 private:
  bool DropLateAnswer();
  vt::DecodeStep Decode(vt::MoreBytes more) const;

  std::unique_ptr<ByteInput> input_;
  std::string pending_;
  bool answer_may_follow_;
  KeyProtocol protocol_;
};

}  // namespace matice::posix
