/*
 * Edits one unfinished line in place as bytes arrive. When the line ends, its bytes become glyphs
 * and join the finished text, which the take calls hand over and empty. The erase state carries
 * over from byte to byte to recognise BS, blank, BS.
 */
#include "transcript.h"

#include <utility>

#include "backend/core/control_bytes.h"

namespace matice::plain {
namespace {

using control::kBackspace;
using control::kBell;
using control::kCarriageReturn;
using control::kLineFeed;

constexpr std::string_view kClearLine = "\f\n";

}  // namespace

void Transcript::Write(std::string_view bytes) {
  for (char byte : bytes) Put(static_cast<std::uint8_t>(byte));
}

void Transcript::Clear() {
  // An empty held line is not ended, so it puts no blank line before the form feed.
  if (!line_.empty()) EndLine();
  finished_ += kClearLine;
  line_.clear();
  column_ = 0;
  erase_ = Erase::kNone;
}

std::string Transcript::TakeLines() {
  return std::exchange(finished_, {});
}

std::string Transcript::TakeAll() {
  std::string all = std::exchange(finished_, {});
  AppendShown(all);
  line_.clear();
  column_ = 0;
  erase_ = Erase::kNone;
  return all;
}

void Transcript::Put(std::uint8_t byte) {
  switch (byte) {
    case kBell:
      return;
    case kBackspace:
      Backspace();
      return;
    case kLineFeed:
      EndLine();
      break;
    case kCarriageReturn:
      column_ = 0;
      break;
    default:
      Place(byte);
      return;
  }
  erase_ = Erase::kNone;
}

void Transcript::Backspace() {
  // With "abc", BS moves to column 2, the blank makes "ab " at column 3, and this BS cuts the line
  // to "ab". The blanked state implies a column of at least 1.
  if (erase_ == Erase::kBlanked) line_.resize(column_ - 1);
  if (column_ > 0) --column_;
  erase_ = Erase::kBackspaced;
}

void Transcript::Place(std::uint8_t byte) {
  if (column_ < line_.size()) {
    line_[column_] = static_cast<char>(byte);
  } else {
    line_ += static_cast<char>(byte);
  }
  ++column_;
  // A blank written over text in mid-line stays as text, since bytes still follow it.
  const bool blanked_last = byte == ' ' && column_ == line_.size();
  erase_ = erase_ == Erase::kBackspaced && blanked_last ? Erase::kBlanked : Erase::kNone;
}

void Transcript::EndLine() {
  AppendShown(finished_);
  finished_ += '\n';
  line_.clear();
  column_ = 0;
}

// The line keeps the bytes as written, so that overwriting and erasing
// work on cells; only what leaves the transcript becomes glyphs.
void Transcript::AppendShown(std::string& into) const {
  for (char byte : line_) into += vt::GlyphOf(static_cast<std::uint8_t>(byte), glyphs_);
}

}  // namespace matice::plain
