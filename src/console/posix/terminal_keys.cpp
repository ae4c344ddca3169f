#include "terminal_keys.h"

#include <signal.h>

#include <algorithm>
#include <cstdint>

#include "console/vt/cursor_report.h"
#include "console/vt/key_decoder.h"
#include "console/vt/kitty_keys.h"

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

vt::DecodeStep TerminalKeys::Decode(vt::MoreBytes more) const {
  if (protocol_ == KeyProtocol::kKitty) return vt::DecodeKittyKey(pending_, more);
  return vt::DecodeKey(pending_, more);
}

// Without `wait`, a sequence not yet complete stays pending for the next
// call that waits, which gives the rest of it its time to come.
std::optional<DecodedBytes> TerminalKeys::NextDecoded(bool wait) {
  using vt::DecodeStep;
  using vt::MoreBytes;
  for (;;) {
    if (pending_.empty() && input_->Read(wait ? -1 : 0, pending_) != Input::kArrived)
      return std::nullopt;
    if (DropLateAnswer()) continue;
    DecodeStep step = Decode(MoreBytes::kMayCome);
    if (step.kind == DecodeStep::Kind::kNeedMore) {
      if (input_->Read(wait ? escape_delay_ms_ : 0, pending_) == Input::kArrived) continue;
      if (!wait) return std::nullopt;
      step = Decode(MoreBytes::kDidNotCome);
    }
    DecodedBytes decoded{pending_.substr(0, step.length), std::nullopt};
    pending_.erase(0, step.length);
    if (step.kind == DecodeStep::Kind::kKey) {
      decoded.event = protocol_ == KeyProtocol::kKitty ? alt_keys_.Sided(step.event) : step.event;
    }
    return decoded;
  }
}

// A late answer to the cursor query could read as a key (ESC [ 1 ; 5 R is
// also Ctrl+F3), so the first one that arrives is dropped.
bool TerminalKeys::DropLateAnswer() {
  if (!answer_may_follow_) return false;
  const std::optional<vt::CursorReport> report = vt::FindCursorReport(pending_);
  if (!report || report->begin != 0) return false;
  pending_.erase(0, report->end);
  answer_may_follow_ = false;
  return true;
}

}  // namespace matice::posix
