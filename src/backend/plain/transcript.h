// The text of the console's output for a stream that is not a terminal (a
// file or a pipe): a transcript with no control sequences, in which each
// console line is one text line. The rules:
//
//   CR LF, or LF         ends the line: "\n"
//   CR alone             back to the start of the line, as on the screen;
//                        what follows overwrites it
//   BS                   back one byte in the line; the line editor's erase
//                        (BS, blank, BS at the end of the line) removes the
//                        last byte, so the transcript shows each typed line
//                        as it was finally entered
//   BEL                  dropped
//   a clear screen       a line of one form feed: "\f\n"
//   any other byte       what the terminal output shows for it
//                        (vt/glyphs.h): itself when printable ASCII,
//                        else a glyph or "?", never a control byte
//
// So LF and the form feed of a clear screen are the only control bytes in
// a transcript, and printing it on a terminal cannot drive that terminal.
//
// There is no window, so nothing wraps or scrolls. Lines come out whole:
// the unfinished line is held until its end, a clear screen, or the end of
// the transcript (the error report, the end of the process).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/vt/glyphs.h"

namespace matice::plain {

class Transcript {
 public:
  explicit Transcript(vt::Glyphs glyphs = vt::Glyphs::kAsciiPlaceholders) : glyphs_(glyphs) {}

  void Write(std::string_view bytes);
  void Clear();

  // The finished lines since the last call.
  std::string TakeLines();
  // Those and the unfinished line as it stands, which is then forgotten.
  std::string TakeAll();

  // The unfinished line as written (bytes, not yet glyphs), and the column
  // the next byte goes to.
  std::string_view UnfinishedLine() const { return line_; }
  std::size_t Column() const { return column_; }

 private:
  void Put(std::uint8_t byte);
  void Backspace();
  void Place(std::uint8_t byte);
  void EndLine();
  void AppendShown(std::string& into) const;

  // How far the line editor's erase idiom has got.
  enum class Erase { kNone, kBackspaced, kBlanked };

  vt::Glyphs glyphs_;
  std::string finished_;
  std::string line_;
  std::size_t column_ = 0;
  Erase erase_ = Erase::kNone;
};

}  // namespace matice::plain
