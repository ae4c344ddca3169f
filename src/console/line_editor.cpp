/*
 * Keeps one line of bytes and a position in it, and describes each change as bytes for the screen.
 * Feed sorts each key byte into an edit, an ignored key or the end of the line; the byte after a 0
 * goes to FeedExtended instead. The helpers append to the echo as they change the state, so cursor
 * and position stay in step.
 */
#include "line_editor.h"

#include <utility>

#include "backend/core/control_bytes.h"
#include "backend/core/pc_keyboard.h"

namespace matice {
namespace {

// ReadKey's byte before the extended code of a key without a character.
constexpr std::uint8_t kExtendedKey = 0;

}  // namespace

bool LineEditor::Feed(std::uint8_t key, std::string& echo) {
  // The flag is cleared as it is read, so exactly one byte counts as a code: 75 is then Left,
  // otherwise the letter K.
  if (std::exchange(extended_follows_, false)) {
    FeedExtended(key, echo);
    return false;
  }
  switch (key) {
    case kExtendedKey:
      extended_follows_ = true;
      return false;
    case control::kBackspace:
    case control::kCtrlS:
      EraseLast(echo);
      return false;
    case control::kEsc:
    case control::kCtrlY:
      EraseAll(echo);
      return false;
    case control::kCtrlZ:
      return false;
    case control::kCarriageReturn:
      echo += "\r\n";
      return true;
    default:
      Type(key, echo);
      return false;
  }
}

std::string LineEditor::TakeLine() {
  std::string line = std::exchange(line_, {});
  position_ = 0;
  return line + "\r\n";
}

void LineEditor::Type(std::uint8_t byte, std::string& echo) {
  if (position_ >= kMaxLength) return;
  // Overwriting leaves the length alone; only a byte typed at the end makes the line longer.
  if (position_ < line_.size()) {
    line_[position_] = static_cast<char>(byte);
  } else {
    line_ += static_cast<char>(byte);
  }
  ++position_;
  echo += static_cast<char>(byte);
}

void LineEditor::EraseLast(std::string& echo) {
  if (line_.empty() || position_ != line_.size()) return;
  line_.pop_back();
  --position_;
  echo += "\b \b";
}

void LineEditor::EraseAll(std::string& echo) {
  // EraseLast does nothing away from the end of the line, so without this move the loop below
  // would never finish.
  MoveEnd(echo);
  while (!line_.empty()) EraseLast(echo);
}

void LineEditor::FeedExtended(std::uint8_t code, std::string& echo) {
  switch (code) {
    case pc::kLeft:
      return MoveLeft(echo);
    case pc::kRight:
      return MoveRight(echo);
    case pc::kHome:
      return MoveHome(echo);
    case pc::kEnd:
      return MoveEnd(echo);
    case pc::kSlash:
      return Type('/', echo);
    default:
      return;
  }
}

void LineEditor::MoveLeft(std::string& echo) {
  if (position_ == 0) return;
  --position_;
  echo += '\b';
}

void LineEditor::MoveRight(std::string& echo) {
  if (position_ >= line_.size()) return;
  echo += line_[position_++];
}

void LineEditor::MoveHome(std::string& echo) {
  while (position_ > 0) MoveLeft(echo);
}

void LineEditor::MoveEnd(std::string& echo) {
  while (position_ < line_.size()) MoveRight(echo);
}

}  // namespace matice
