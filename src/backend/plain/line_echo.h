// The line being written, shown on a plain terminal as it changes, while the
// transcript (transcript.h) holds it until its end: what a user typing an
// answer sees when the output is the transcript but the keys come from a
// terminal (the output through tee, or TERM=dumb).
//
// Only printable text, blanks, BS and CR are sent, so any terminal shows it,
// a dumb one included, and the line's bytes show as the transcript shows
// them (vt/glyphs.h). At its end the echo takes the line back, blanking it
// and returning to the start of its row, so that the line's final text,
// written there by the transcript, shows once. A line longer than the
// terminal is wide scrolls sideways: the part around the cursor shows, and
// the last column stays empty, so the terminal never wraps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "backend/vt/glyphs.h"

namespace matice::plain {

class LineEcho {
 public:
  LineEcho(vt::Glyphs glyphs, int terminal_width);

  // The bytes that turn what is shown into `line` (the bytes as written,
  // as the transcript holds them), the cursor before the byte at `column`.
  std::string Show(std::string_view line, std::size_t column);
  // The bytes that blank what is shown and leave the cursor at the start
  // of its row.
  std::string TakeBack() { return Show({}, 0); }

  // The terminal has a new width; what no longer fits is taken as lost.
  void Resize(int terminal_width);
  // Nothing is shown any more: the terminal was written by others, and its
  // cursor stands at the start of an empty row.
  void ForgetScreen();

 private:
  std::size_t OffsetFor(std::string_view line, std::size_t column) const;
  std::string Redraw(std::string_view view, std::size_t cursor) const;
  std::string MoveCursor(std::size_t from, std::size_t to, std::string_view cells) const;
  void AppendShown(std::string& into, std::string_view cells) const;

  vt::Glyphs glyphs_;
  std::size_t view_width_;  // the columns the line may take
  std::size_t offset_ = 0;  // the first byte of the line in view
  std::string shown_;       // the bytes in view, from the row's start
  std::size_t cursor_ = 0;  // the cursor's column on the row
};

}  // namespace matice::plain
