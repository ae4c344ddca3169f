#include "terminal_keys.h"

#include "console/vt/cursor_report.h"
#include "console/vt/key_decoder.h"

namespace matice::posix {
namespace {

// How long the rest of an escape sequence may take after its ESC. A
// terminal sends a sequence in one write, so its bytes follow within a
// millisecond even over a network; a person pressing Esc and then another
// key is much slower than this.
constexpr int kSequenceWaitMs = 30;

}  // namespace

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
      if (input_->Read(kSequenceWaitMs, pending_) == Input::kArrived) continue;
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
