// Every byte sequence the program sends to a terminal to control it, in one
// place. Nothing else in the program writes a control sequence.
//
//   ESC [ r ; c H      CUP: cursor to row r, column c (both from 1);
//                      ESC [ r H for column 1, ESC [ H for the top-left cell
//   ESC [ r d          VPA: cursor to row r, same column
//   ESC [ c G          CHA: cursor to column c, same row
//   ESC [ n A / B      CUU / CUD: cursor n rows up / down (ESC [ A for one)
//   ESC [ n C / D      CUF / CUB: cursor n columns right / left
//   CR (13)            cursor to column 1 of its row
//   BS (8)             cursor one column left
//   LF (10)            cursor one row down in the same column (the terminal's
//                      output processing is off); on the bottom row it
//                      scrolls the screen up one row
//   ESC M              RI: cursor one row up; on the top row it scrolls the
//                      screen down one row
//   ESC [ n M / L      DL / IL: the rows from the cursor's down move up /
//                      down n rows, blank rows coming in; sent from the
//                      first column
//   ESC [ K            EL: blanks from the cursor to the end of its row
//   ESC [ J            ED: blanks from the cursor to the end of the screen
//   ESC [ ? 2026 h     begin synchronized output: the terminal shows the
//                      flush at once, not half drawn
//   ESC [ ? 2026 l     end synchronized output
//   ESC [ 6 n          DSR: asks where the cursor is; the terminal answers
//                      ESC [ r ; c R on its input (see cursor_report.h)
//   ESC [ ? u          asks for the kitty keyboard protocol's flags; only a
//                      terminal that speaks the protocol answers
//   ESC [ c            DA1: asks for the primary device attributes; every
//                      terminal answers, so it marks the end of the answers
//                      (terminal_answers.h)
//   ESC [ > 31 u       pushes the keyboard flags the program reads keys
//                      with (kitty_keys.h): 1 disambiguate, 2 event types
//                      (releases), 4 alternate keys, 8 all keys as escape
//                      codes, 16 the associated text
//   ESC [ < u          pops them again, giving back the keyboard as it was
//
// Everything else sent is the text of cells: printable ASCII, or the UTF-8
// of a code page 437 glyph (glyphs.h). No rendition (SGR) is ever sent, so every cell takes the
// one in force when the program started. The cursor is never hidden and no alternate screen is
// used, so the screen keeps its content and the cursor its place however the process ends. The
// only mode the program changes, the keyboard flags, is popped on every way out.
#pragma once

#include <string>
#include <string_view>

namespace matice::vt {

inline constexpr std::string_view kEraseToEndOfLine = "\x1b[K";
inline constexpr std::string_view kEraseToEndOfScreen = "\x1b[J";
inline constexpr std::string_view kBeginSynchronizedOutput = "\x1b[?2026h";
inline constexpr std::string_view kEndSynchronizedOutput = "\x1b[?2026l";
inline constexpr std::string_view kQueryCursorPosition = "\x1b[6n";
inline constexpr std::string_view kQueryKeyboardFlags = "\x1b[?u";
inline constexpr std::string_view kQueryDeviceAttributes = "\x1b[c";
inline constexpr std::string_view kPushKeyboardFlags = "\x1b[>31u";
inline constexpr std::string_view kPopKeyboardFlags = "\x1b[<u";
inline constexpr std::string_view kCarriageReturn = "\r";
inline constexpr std::string_view kBackspace = "\b";
inline constexpr std::string_view kLineFeed = "\n";
inline constexpr std::string_view kReverseIndex = "\x1bM";

// The sequences with one number, ESC [ n F: the number is left out when it
// is 1. Each is appended to a buffer, and its length is known without it.
enum class Counted : char {
  kCursorToRow = 'd',
  kCursorToColumn = 'G',
  kCursorUp = 'A',
  kCursorDown = 'B',
  kCursorRight = 'C',
  kCursorLeft = 'D',
  kDeleteLines = 'M',
  kInsertLines = 'L',
};

constexpr int DigitsOf(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The digits of a count or place; none for 1, the default.
constexpr int NumberLength(int n) {
  return n == 1 ? 0 : DigitsOf(n);
}

constexpr int LengthOf(Counted /*sequence*/, int n) {
  return 3 + NumberLength(n);
}
void Append(std::string& out, Counted sequence, int n);

// CUP, ESC [ r ; c H, or ESC [ r H for the first column.
constexpr int CursorToLength(int column, int row) {
  return column == 1 ? 3 + NumberLength(row) : 4 + DigitsOf(row) + DigitsOf(column);
}
void AppendCursorTo(std::string& out, int column, int row);

}  // namespace matice::vt
