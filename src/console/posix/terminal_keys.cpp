#include "terminal_keys.h"

#include <algorithm>

#include "console/vt/cursor_report.h"
#include "console/vt/key_decoder.h"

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

std::optional<KeyEvent> TerminalKeys::Next() {
  while (std::optional<DecodedBytes> decoded = NextDecoded()) {
    if (decoded->event) return decoded->event;
  }
  return std::nullopt;
}

std::optional<DecodedBytes> TerminalKeys::NextDecoded() {
  using vt::DecodeKey;
  using vt::DecodeStep;
  using vt::MoreBytes;
  for (;;) {
    if (pending_.empty() && input_->Read(-1, pending_) != Input::kArrived) return std::nullopt;
    if (DropLateAnswer()) continue;
    DecodeStep step = DecodeKey(pending_, MoreBytes::kMayCome);
    if (step.kind == DecodeStep::Kind::kNeedMore) {
      if (input_->Read(escape_delay_ms_, pending_) == Input::kArrived) continue;
      step = DecodeKey(pending_, MoreBytes::kDidNotCome);
    }
    DecodedBytes decoded{pending_.substr(0, step.length), std::nullopt};
    pending_.erase(0, step.length);
    if (step.kind == DecodeStep::Kind::kKey) decoded.event = step.event;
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
