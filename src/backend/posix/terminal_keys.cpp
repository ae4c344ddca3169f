#include "terminal_keys.h"

#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "backend/vt/key_decoder.h"
#include "backend/vt/kitty_keys.h"
#include "kitty_flags.h"

namespace matice::posix {

int EscapeDelayMs(const char* escdelay) {
  if (escdelay == nullptr || *escdelay == '\0') return kDefaultEscapeDelayMs;
  int value = 0;
  for (const char* digit = escdelay; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') return kDefaultEscapeDelayMs;
    value = std::min(value * 10 + (*digit - '0'), kMaxEscapeDelayMs + 1);
  }
  return std::min(value, kMaxEscapeDelayMs);
}

std::string TypedInLineMode(std::string bytes) {
  std::replace(bytes.begin(), bytes.end(), '\n', '\r');
  return bytes;
}

namespace {

constexpr std::uint8_t kInterruptCharacter = 3;  // Ctrl+C

// Under the kitty protocol Ctrl+C arrives as a key rather than as the
// terminal's signal, which it is everywhere else; it is made the signal
// again, for the whole process group, as the terminal would.
void RaiseSignalOfKey(const KeyEvent& event) {
  if (event.down && event.modifiers == kCtrl && event.character == kInterruptCharacter) {
    kill(0, SIGINT);
  }
}

}  // namespace

TerminalKeys::TerminalKeys(std::unique_ptr<ByteInput> bytes, vt::TerminalInput& input,
                           KeyStreamOptions options)
    : bytes_(std::move(bytes)),
      input_(input),
      escape_delay_ms_(options.protocol == KeyProtocol::kKitty ? kDefaultEscapeDelayMs
                                                               : options.escape_delay_ms),
      protocol_(options.protocol),
      releases_(options.releases),
      push_kitty_flags_(std::move(options.push_kitty_flags)),
      cursor_told_(std::move(options.cursor_told)) {}

std::optional<KeyEvent> TerminalKeys::Next() {
  return NextKey(true);
}

std::optional<KeyEvent> TerminalKeys::Arrived() {
  return NextKey(false);
}

std::optional<KeyEvent> TerminalKeys::NextKey(bool wait) {
  while (std::optional<DecodedBytes> decoded = NextDecoded(wait)) {
    if (!decoded->event) continue;
    if (protocol_ == KeyProtocol::kKitty) RaiseSignalOfKey(*decoded->event);
    return decoded->event;
  }
  return std::nullopt;
}

// Without `wait`, a sequence not yet whole stays waiting for the next call
// that waits, which gives the rest of it its time to come.
std::optional<DecodedBytes> TerminalKeys::NextDecoded(bool wait) {
  for (;;) {
    if (input_.keys().empty()) {
      if (input_.answer_follows()) {
        std::optional<vt::Answer> answer = input_.PassAnswer();
        if (!answer) continue;  // taken at start-up
        Heed(*answer);
        return DecodedBytes{answer->bytes, std::nullopt, std::move(answer)};
      }
      const Input got = Read(wait ? -1 : 0);
      if (got == Input::kEnded || got == Input::kFailed || (!wait && got != Input::kArrived))
        return std::nullopt;
      continue;
    }
    if (passing_long_sequence_) {
      const vt::SequenceRest rest = vt::RestOfSequence(input_.keys());
      passing_long_sequence_ = !rest.ended;
      if (rest.length > 0) return Pass(rest.length);
      continue;
    }
    if (!wait && OnlyASequenceStartWaits()) return std::nullopt;
    const std::optional<vt::DecodeStep> step = DecodeWaiting();
    if (!step) continue;
    DecodedBytes decoded = Pass(step->length);
    if (step->kind == vt::DecodeStep::Kind::kKey) {
      decoded.event = protocol_ == KeyProtocol::kKitty ? alt_keys_.Sided(step->event) : step->event;
    }
    passing_long_sequence_ = step->goes_on;
    return decoded;
  }
}

// The bytes that came from the terminal go through `input_`, which takes
// out the answers; bytes typed during a stop are converted first.
Input TerminalKeys::Read(int timeout_ms) {
  std::string arrived;
  const Input got = bytes_->Read(timeout_ms, arrived);
  const std::size_t converted = std::min(typed_in_line_mode_, arrived.size());
  std::replace(arrived.begin(), arrived.begin() + static_cast<std::ptrdiff_t>(converted), '\n',
               '\r');
  typed_in_line_mode_ -= converted;
  input_.Append(arrived);
  return got;
}

// Whether the keys waiting are only the start of a sequence, with nothing
// more to read at once.
bool TerminalKeys::OnlyASequenceStartWaits() {
  for (;;) {
    const vt::MoreBytes more =
        input_.answer_follows() ? vt::MoreBytes::kDidNotCome : vt::MoreBytes::kMayCome;
    if (Decode(more).kind != vt::DecodeStep::Kind::kNeedMore) return false;
    if (Read(0) != Input::kArrived) return true;
  }
}

// The step on the keys waiting; nothing when more bytes came during the
// wait for the rest of a sequence, and the keys are to be looked at again.
// An answer taken out right after the keys ends them: no key sequence goes
// on across it.
std::optional<vt::DecodeStep> TerminalKeys::DecodeWaiting() {
  using vt::MoreBytes;
  const MoreBytes more = input_.answer_follows() ? MoreBytes::kDidNotCome : MoreBytes::kMayCome;
  const vt::DecodeStep step = Decode(more);
  if (step.kind != vt::DecodeStep::Kind::kNeedMore) return step;
  const bool answer_start = input_.holds_answer_start();
  const int wait_ms = answer_start ? std::max(kAnswerRestMs, escape_delay_ms_) : escape_delay_ms_;
  const Input got = Read(wait_ms);
  if (got == Input::kArrived || got == Input::kWoken) return std::nullopt;
  input_.GiveUpAnswerStart();
  return Decode(MoreBytes::kDidNotCome);
}

vt::DecodeStep TerminalKeys::Decode(vt::MoreBytes more) const {
  if (protocol_ == KeyProtocol::kKitty) return vt::DecodeKittyKey(input_.keys(), more);
  return vt::DecodeKey(input_.keys(), more);
}

DecodedBytes TerminalKeys::Pass(std::size_t length) {
  DecodedBytes decoded{std::string(input_.keys().substr(0, length)), std::nullopt, std::nullopt};
  input_.Consume(length);
  return decoded;
}

// The cursor's answer is passed on to the output. An answer about the
// keyboard flags: to the start-up query, the
// terminal speaks the kitty protocol after all, which is switched on now; to
// the query after the push, whether releases are reported.
void TerminalKeys::Heed(const vt::Answer& answer) {
  if (answer.kind == vt::Answer::Kind::kCursor && cursor_told_) cursor_told_();
  if (answer.kind != vt::Answer::Kind::kKeyboardFlags) return;
  if (answer.questions == vt::Questions::kFlagsInForce) {
    releases_ = (answer.flags & kReportEventTypes) != 0;
  } else if (answer.questions == vt::Questions::kStartUp && protocol_ == KeyProtocol::kClassic) {
    protocol_ = KeyProtocol::kKitty;
    escape_delay_ms_ = kDefaultEscapeDelayMs;
    if (push_kitty_flags_) push_kitty_flags_();
  }
}

}  // namespace matice::posix
