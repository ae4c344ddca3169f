#include "terminal_keys.h"

#include <signal.h>

#include <cstdint>

#include "console/vt/cursor_report.h"
#include "console/vt/key_decoder.h"
#include "console/vt/kitty_keys.h"

namespace matice::posix {
namespace {

// How long the rest of an escape sequence may take after its ESC. A
// terminal sends a sequence in one write, so its bytes follow within a
// millisecond even over a network; a person pressing Esc and then another
// key is much slower than this. Under the kitty protocol Esc is a sequence
// of its own, so this wait only joins a sequence that one read cut in two.
constexpr int kSequenceWaitMs = 30;

constexpr std::uint8_t kInterruptCharacter = 3;  // Ctrl+C
constexpr std::uint8_t kQuitCharacter = 28;      // Ctrl+Backslash

// Under the kitty protocol Ctrl+C and Ctrl+\ arrive as keys rather than as
// the terminal's signals, which they are everywhere else; they are made
// signals again, for the whole process group, as the terminal would.
void RaiseSignalOfKey(const KeyEvent& event) {
  if (!event.down || event.modifiers != kCtrl) return;
  if (event.character == kInterruptCharacter) kill(0, SIGINT);
  if (event.character == kQuitCharacter) kill(0, SIGQUIT);
}

}  // namespace

std::optional<KeyEvent> TerminalKeys::Next() {
  while (std::optional<DecodedBytes> decoded = NextDecoded()) {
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

std::optional<DecodedBytes> TerminalKeys::NextDecoded() {
  using vt::DecodeStep;
  using vt::MoreBytes;
  for (;;) {
    if (pending_.empty() && input_->Read(-1, pending_) != Input::kArrived) return std::nullopt;
    if (DropLateAnswer()) continue;
    DecodeStep step = Decode(MoreBytes::kMayCome);
    if (step.kind == DecodeStep::Kind::kNeedMore) {
      if (input_->Read(kSequenceWaitMs, pending_) == Input::kArrived) continue;
      step = Decode(MoreBytes::kDidNotCome);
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
