// Keys from a terminal in key mode, decoded from the bytes it sends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/vt/key_decoder.h"
#include "console/vt/kitty_keys.h"
#include "fd_io.h"
#include "key_source.h"

namespace matice::posix {

// One decoded key and the bytes it came from; no event for a sequence of no
// known key, which is swallowed.
struct DecodedBytes {
  std::string bytes;
  std::optional<KeyEvent> event;
};

// How long the rest of an escape sequence may take after its ESC by
// default. A terminal sends a sequence in one write, so its bytes follow
// within a millisecond even over a network; a person pressing Esc and then
// another key is much slower than this.
inline constexpr int kDefaultEscapeDelayMs = 30;
inline constexpr int kMaxEscapeDelayMs = 10000;

// The wait after a lone ESC from the ESCDELAY variable (milliseconds, as
// curses programs read it; null when unset): a decimal number, at most
// kMaxEscapeDelayMs (a larger one is taken as that). Anything else leaves
// the default.
int EscapeDelayMs(const char* escdelay);

// Bytes typed before the program took the terminal, while it was still in
// line mode, which had turned each Enter into LF: here Enter again (CR).
std::string TypedInLineMode(std::string bytes);

// How the terminal sends keys: in the classic forms, or in the kitty
// keyboard protocol's (vt/kitty_keys.h), which the program switched on.
// Under the protocol Esc is a sequence of its own and needs no wait; a wait
// only joins a sequence that one read cut in two.
enum class KeyProtocol { kClassic, kKitty };

class TerminalKeys final : public KeySource {
 public:
  // `typed_ahead`: bytes that arrived before, while the backend waited for
  // the terminal's answer to the cursor query. `answer_may_follow`: the
  // answer did not come in time, so it may still arrive; it is not a key.
  TerminalKeys(std::unique_ptr<ByteInput> input, std::string typed_ahead,
               bool answer_may_follow = false, int escape_delay_ms = kDefaultEscapeDelayMs,
               KeyProtocol protocol = KeyProtocol::kClassic)
      : input_(std::move(input)),
        pending_(std::move(typed_ahead)),
        answer_may_follow_(answer_may_follow),
        escape_delay_ms_(protocol == KeyProtocol::kKitty ? kDefaultEscapeDelayMs : escape_delay_ms),
        protocol_(protocol) {}

  std::optional<KeyEvent> Next() override;
  std::optional<KeyEvent> Arrived() override;
  // Every step of the decoding, swallowed sequences too (for the key
  // debugging aid). Nothing once the terminal has gone, or, without
  // `wait`, while no whole key has arrived.
  std::optional<DecodedBytes> NextDecoded(bool wait = true);

 private:
  std::optional<KeyEvent> NextKey(bool wait);
  bool DropLateAnswer();
  vt::DecodeStep Decode(vt::MoreBytes more) const;

  std::unique_ptr<ByteInput> input_;
  std::string pending_;
  bool answer_may_follow_;
  int escape_delay_ms_;
  KeyProtocol protocol_;
  vt::AltKeys alt_keys_;
};

}  // namespace matice::posix
